// Text entries in PNG files: written by the encoder beside the pixels, read back only from whole files
// whose chunks are intact, and never in the way of the pixels.
#include "engine/render/PngText.h"

#include "engine/render/Png.h"
#include "support/TestApp.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>

namespace engine::test {
namespace {

// Sets one known pixel, (2, 1), whose three channels all differ, so swapped channels or a shifted
// picture would show after decoding.
std::string SmallPng(std::vector<PictureText> texts = {})
{
    Picture picture(5, 4);
    picture.Set(2, 1, {200, 100, 50});
    picture.texts = std::move(texts);
    return Png::Encode(picture);
}

// Reads four bytes, highest first, as PNG stores lengths and CRCs. The casts through uint8_t keep
// bytes of 0x80 and above from being sign-extended where char is signed. The caller makes sure
// that four bytes are there.
uint32_t U32(const std::string& s, size_t at)
{
    return (uint32_t{static_cast<uint8_t>(s[at])} << 24) | (uint32_t{static_cast<uint8_t>(s[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(s[at + 2])} << 8) | static_cast<uint8_t>(s[at + 3]);
}

/// The offset of the first chunk of that type, or npos.
size_t ChunkAt(const std::string& png, std::string_view type)
{
    // Starts after the 8-byte signature. Length, type and CRC take 12 bytes besides the data; the
    // offset returned is that of the length, so the type is at +4 and the data at +8.
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + U32(png, at))
        if (png.compare(at + 4, 4, type) == 0) return at;
    return std::string::npos;
}

TEST(PngText, TheEncoderWritesTextsThatReadBack)
{
    // The second text holds UTF-8 sequences of two and three bytes, so bytes above 0x7F must
    // survive the trip too.
    const std::vector<PictureText> texts = {{"Poppet recipe", "{\"recipe\":1}"}, {"Comment", "caf\xC3\xA9 \xE2\x9C\xBF"}};
    const std::string png = SmallPng(texts);
    const auto read = PngText::Read(png);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, texts);
    EXPECT_EQ(PngText::Find(png, "Comment"), texts[1].text);
    EXPECT_FALSE(PngText::Find(png, "Author").has_value());
    EXPECT_EQ(PngText::Read(SmallPng()), std::vector<PictureText>{}) << "a plain PNG has no texts, and is no error";

    // The pixels are untouched by the texts.
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, "PNG");
    ASSERT_NE(decoded, nullptr) << IMG_GetError();
    // RGB24 fixes the byte order to red, green, blue whatever format the loader chose. Pixel (2,
    // 1) is then one pitch plus 6 bytes in; rows may be padded, so the pitch is not assumed to be
    // 15.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
    const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + rgb->pitch * 1 + 2 * 3;
    EXPECT_EQ(p[0], 200);
    EXPECT_EQ(p[1], 100);
    EXPECT_EQ(p[2], 50);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(decoded);
}

TEST(PngText, OnlyIntactFilesGiveTexts)
{
    const std::string good = SmallPng({{"Poppet recipe", "{\"recipe\":1}"}});
    const size_t text = ChunkAt(good, "iTXt");
    ASSERT_NE(text, std::string::npos);
    struct Case {
        const char* why;
        std::function<std::string()> bytes;
    };
    // Each damage leaves the rest of the file as it was. IEND is 12 bytes, so cutting 6 takes its
    // CRC and half its type; offset 24 is 16 bytes into the chunk's data, which no longer matches
    // its CRC; 0x7f as the top length byte claims over two billion bytes.
    const Case cases[] = {
        {"empty", [] { return std::string(); }},
        {"not a PNG", [] { return std::string("GIF89a and then some more bytes to read"); }},
        {"torn before IEND", [&] { return good.substr(0, good.size() - 6); }},
        {"torn inside the text", [&] { return good.substr(0, text + 20); }},
        {"a text byte changed after writing", [&] { std::string s = good; s[text + 24] ^= 0x20; return s; }},
        {"a length beyond the file", [&] { std::string s = good; s[text] = '\x7f'; return s; }},
        {"a first chunk that is not IHDR", [&] { std::string s = good; s.erase(8, 12 + U32(good, 8)); return s; }},
    };
    for (const Case& c : cases) EXPECT_FALSE(PngText::Read(c.bytes()).has_value()) << c.why;
}

TEST(PngText, MalformedEntriesAreSkippedNotTheFile)
{
    struct Case {
        const char* why;
        std::string data;   // the iTXt chunk's data
    };
    // The explicit lengths are needed because the data holds zero bytes, at which a plain literal
    // would end. In the first case the 1 after the keyword's terminator is the compression flag.
    const Case cases[] = {
        {"compressed", std::string("Key\0\x01\0\0\0text", 12)},
        {"no separators after the keyword", std::string("Key\0", 4)},
        {"an empty keyword", std::string("\0\0\0\0\0text", 9)},
        {"a keyword with a leading space", std::string(" Key\0\0\0\0\0text", 13)},
    };
    for (const Case& c : cases) {
        // Built by hand, with a correct CRC, before IEND of a good file.
        std::string chunk;
        const uint32_t length = static_cast<uint32_t>(c.data.size());
        for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<char>(length >> shift));
        chunk += "iTXt" + c.data;
        // The CRC covers type and data but not the length, hence substr(4). With a correct CRC,
        // only the entry's content can be the reason for skipping it.
        const uint32_t crc = PngText::Crc32(std::string_view(chunk).substr(4));
        for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<char>(crc >> shift));
        std::string png = SmallPng({{"Kept", "yes"}});
        // IEND has no data and so is the last 12 bytes; the new chunk goes right before it, after
        // the entry that must be kept.
        png.insert(png.size() - 12, chunk);
        const auto read = PngText::Read(png);
        ASSERT_TRUE(read.has_value()) << c.why;
        EXPECT_EQ(*read, (std::vector<PictureText>{{"Kept", "yes"}})) << c.why;
    }
}

TEST(PngText, KeywordsFollowThePngRules)
{
    struct Case {
        std::string keyword;
        bool valid;
    };
    // The limit is tested from both sides: 79 bytes pass, 80 do not.
    const Case cases[] = {
        {"Poppet recipe", true}, {"", false}, {std::string(79, 'k'), true}, {std::string(80, 'k'), false},
        {"two  spaces", false},  {"trailing ", false}, {"tab\there", false}, {std::string("nul\0x", 5), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PngText::IsValidKeyword(c.keyword), c.valid) << '"' << c.keyword << '"';
    EXPECT_EQ(PngText::Read(SmallPng({{"", "dropped"}, {"Kept", "yes"}})), (std::vector<PictureText>{{"Kept", "yes"}}))
        << "an entry with an invalid keyword is not written";
    EXPECT_EQ(PngText::Crc32("123456789"), 0xCBF43926u) << "the standard check value";
}

} // namespace
} // namespace engine::test
