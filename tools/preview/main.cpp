// poppet_preview: contact sheets of the built catalogue, for looking at every item on the doll.
//
//   poppet_preview --content build/content --out build/preview [--outfits 10 --seed 1]
//                  [--category hat --category coat] [--base 1,26,40] [--scale 0.25] [--columns 8]
//                  [--thumbnails] [--font FILE]
//
// Writes NN_<category>.png per category (the doll wearing each item over the base outfit), outfits.png and
// outfits.txt with --outfits, NN_<category>_thumbnails.png with --thumbnails. Exit status 0 when every picture
// was found, 1 when something was missing (listed on stderr), 2 on bad usage.
#include "engine/core/CommandLine.h"
#include "tools/lib/PreviewRenderer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <cstdio>

namespace {

// Returns the bad-usage exit status, so a caller can print and leave in one statement.
int Usage(const std::string& why)
{
    std::fprintf(stderr,
                 "poppet_preview: %s\n"
                 "usage: poppet_preview --content DIR --out DIR [--outfits N] [--seed S] [--category NAME...]\n"
                 "                      [--base ID,ID,...] [--scale F] [--columns N] [--thumbnails] [--font FILE]\n",
                 why.c_str());
    return 2;
}

// Accepts only text that is a number to its last character: "12x", an empty string and a value too
// big for long long all fail. Use `out` only after true, since "12x" has already stored 12.
bool ParseInt(const std::string& s, long long& out)
{
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

} // namespace

// Checks every option before Run is called, so bad usage writes no sheets. Numeric options that
// are not given keep the defaults of PreviewOptions.
int main(int argc, char** argv)
{
    const engine::CommandLine args = engine::ReadCommandLine(
        argc, argv,
        {{"--content", "DIR", ""}, {"--out", "DIR", ""}, {"--outfits", "N", ""}, {"--seed", "S", ""},
         {"--category", "NAME", ""}, {"--base", "ID,ID,...", ""}, {"--scale", "F", ""}, {"--columns", "N", ""},
         {"--thumbnails", "", ""}, {"--font", "FILE", ""}},
        false);
    if (!args.error.empty())
        return Usage(args.error);
    if (!args.Has("--content") || !args.Has("--out"))
        return Usage("--content and --out are needed");

    tools::PreviewOptions options;
    options.contentDir = args.Get("--content");
    options.outDir = args.Get("--out");
    options.fontFile = args.Get("--font");
    options.categories = args.GetAll("--category");
    options.thumbnails = args.Has("--thumbnails");
    // Wider than any of the targets, so the range checks see the value as typed before it is
    // narrowed; 4294967296 is refused as a seed instead of wrapping to 0.
    long long n = 0;
    if (args.Has("--outfits")) {
        if (!ParseInt(args.Get("--outfits"), n) || n < 0 || n > 1000)
            return Usage("--outfits must be a whole number from 0 to 1000");
        options.outfits = static_cast<int>(n);
    }
    if (args.Has("--seed")) {
        if (!ParseInt(args.Get("--seed"), n) || n < 0 || n > 0xFFFFFFFFll)
            return Usage("--seed must be a whole number from 0 to 4294967295");
        options.seed = static_cast<uint32_t>(n);
    }
    if (args.Has("--columns")) {
        if (!ParseInt(args.Get("--columns"), n) || n < 1 || n > 64)
            return Usage("--columns must be a whole number from 1 to 64");
        options.columns = static_cast<int>(n);
    }
    if (args.Has("--scale")) {
        try {
            options.scale = std::stod(args.Get("--scale"));
        } catch (...) {
            // stod throws when there is no number or it is out of range; 0 then fails the range
            // test, which gives one message for both cases.
            options.scale = 0;
        }
        // Written as a negated range so that "nan", which stod accepts, is refused too: every
        // comparison with it is false.
        if (!(options.scale >= 0.05 && options.scale <= 2))
            return Usage("--scale must be a number from 0.05 to 2");
    }
    // Ids from repeated --base options add up in the order given.
    for (const std::string& list : args.GetAll("--base")) {
        size_t start = 0;
        // With "1,26,40" start goes 0, 2, 5 and then 8, past the size of 7, which ends the loop.
        // The `<=` lets "1," reach its empty last piece, which ParseInt refuses.
        while (start <= list.size()) {
            // Without the min, npos + 1 would wrap start to 0 and the list would be read again
            // without end.
            const size_t comma = std::min(list.find(',', start), list.size());
            if (!ParseInt(list.substr(start, comma - start), n) || n < 1 || n > 0x7FFFFFFF)
                return Usage("--base takes item ids separated by commas");
            options.baseItems.push_back(static_cast<int32_t>(n));
            start = comma + 1;
        }
    }

    tools::PreviewRenderer::Result result;
    std::string error;
    if (!tools::PreviewRenderer::Run(options, result, error)) {
        std::fprintf(stderr, "poppet_preview: %s\n", error.c_str());
        return 1;
    }
    // Written files go to stdout and problems to stderr, so the file list can be piped on its own.
    // Sheets are listed even when problems make the exit status 1.
    for (const auto& file : result.written)
        std::printf("%s\n", file.c_str());
    for (const std::string& problem : result.problems)
        std::fprintf(stderr, "poppet_preview: %s\n", problem.c_str());
    return result.problems.empty() ? 0 : 1;
}
