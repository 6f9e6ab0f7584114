/*
 * Reads files whole, replaces outputs by rename and hashes bytes. Both replacing functions first
 * compare old and new content through Read, so they hold both versions in memory for a moment.
 * Failures come back as return values, and filesystem calls use error codes instead of exceptions.
 */
#include "tools/lib/ContentFiles.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

namespace tools {

std::optional<std::string> ContentFiles::Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail state on buffer, not on in, so it yields an empty string and not
    // nullopt.
    if (in.bad())
        return std::nullopt;
    return std::move(buffer).str();
}

bool ContentFiles::WriteIfChanged(const std::filesystem::path& path, std::string_view bytes, bool* changed)
{
    if (changed)
        *changed = false;
    // A target that is missing or cannot be read counts as different and goes on to the write.
    if (const auto existing = Read(path); existing && *existing == bytes)
        return true;
    std::error_code ec;
    // An error here is not checked, because opening the temporary file then fails and reports it.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    // A name unique to this process, so two build steps never share a temporary file.
    const std::filesystem::path temp = path.string() + fmt::format(".tmp{}", static_cast<long>(getpid()));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (changed)
        *changed = true;
    return true;
}

bool ContentFiles::ReplaceIfChanged(const std::filesystem::path& source, const std::filesystem::path& target,
                                    bool* changed)
{
    if (changed)
        *changed = false;
    std::error_code ec;
    const auto a = Read(source);
    if (!a)
        return false;
    if (const auto b = Read(target); b && *a == *b) {
        std::filesystem::remove(source, ec);
        return true;
    }
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    // A rename works only within one filesystem; when it fails, source is left where it was.
    std::filesystem::rename(source, target, ec);
    if (ec)
        return false;
    if (changed)
        *changed = true;
    return true;
}

// The seed lets hashes be chained: Hash(b, Hash(a)) equals the hash of a followed by b. Empty
// input returns the seed itself.
uint64_t ContentFiles::Hash(std::string_view bytes, uint64_t seed)
{
    uint64_t h = seed;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string ContentFiles::HashHex(std::string_view bytes)
{
    return fmt::format("{:016x}", Hash(bytes));
}

} // namespace tools
