/*
 * Recognises image files by their first bytes and walks a PNG's chunk layout without decoding
 * pixels. The intended path is to read the file into a string, then pass that string to the PNG
 * check, which turns to the signature lookup when it needs to say what a non-PNG file holds.
 * Failures leave as a ContentError whose message starts with the file name, so a returned header
 * means the layout held up to the end chunk.
 */
#include "platform/ui/image_check.h"

#include <cstdint>
#include <fstream>

#include "platform/runtime/content.h"

namespace mg {

namespace {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";
constexpr size_t CHUNK_OVERHEAD = 12;       // length, type and CRC around a chunk's data
constexpr uint32_t MAX_CHUNK = 0x7fffffff;  // PNG lengths are 31-bit

// Reads a big-endian number, so 00 00 00 0D gives 13. The step through unsigned char keeps bytes
// of 0x80 and above from sign-extending. The caller must know that four bytes exist at `at`.
uint32_t be32(std::string_view b, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

[[noreturn]] void refuse(const std::string& file, const std::string& why) { throw ContentError(file + ": " + why); }

}  // namespace

std::string imageKindOf(std::string_view b) {
    using namespace std::string_view_literals;  // some signatures hold zero bytes
    if (b.starts_with(PNG_SIGNATURE)) return "a PNG image";
    if (b.starts_with("BM")) return "a BMP image";
    if (b.starts_with("\xff\xd8\xff")) return "a JPEG image";
    if (b.starts_with("GIF87a") || b.starts_with("GIF89a")) return "a GIF image";
    // RIFF is a container shared with other formats, so the name at byte 8 decides; the size test
    // comes first because substr throws when it starts past the end.
    if (b.size() >= 12 && b.starts_with("RIFF") && b.substr(8, 4) == "WEBP") return "a WebP image";
    if (b.starts_with("II*\0"sv) || b.starts_with("MM\0*"sv)) return "a TIFF image";
    // Without the sv suffix this literal would end at its first zero byte, become empty and match
    // every file.
    if (b.starts_with("\0\0\1\0"sv)) return "an ICO image";
    // Text: skip a byte-order mark and blanks, then look for markup.
    std::string_view text = b.substr(0, 1024);
    if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    if (text.starts_with("<"))
        return text.find("<svg") != std::string_view::npos ? "an SVG image" : "an XML or HTML document";
    return "";
}

ImageHeader checkPng(const std::string& file, std::string_view b) {
    if (!b.starts_with(PNG_SIGNATURE)) {
        // An empty file lands here too, since the signature starts with an empty string.
        if (b.size() < PNG_SIGNATURE.size() && PNG_SIGNATURE.starts_with(b))
            refuse(file, "not a readable PNG image: the file ends inside its signature");
        std::string kind = imageKindOf(b);
        refuse(file, "not a PNG image" + (kind.empty() ? std::string() : " (the file holds " + kind + ")"));
    }
    // The header chunk comes first and is 13 bytes long.
    size_t at = PNG_SIGNATURE.size();
    // 8 signature bytes, 12 of overhead and 13 of data make 33, enough for the fixed reads below.
    if (b.size() < at + CHUNK_OVERHEAD + 13) refuse(file, "not a readable PNG image: the file ends inside its header");
    if (be32(b, at) != 13 || b.substr(at + 4, 4) != "IHDR")
        refuse(file, "not a readable PNG image: no header chunk first");
    ImageHeader h;
    const uint32_t w = be32(b, at + 8), hgt = be32(b, at + 12);
    if (w == 0 || hgt == 0)
        refuse(file, "not a readable PNG image: it is " + std::to_string(w) + "x" + std::to_string(hgt) + " pixels");
    // Compared while still unsigned: a side of 0xffffffff would turn negative as an int and pass.
    if (w > static_cast<uint32_t>(ImageHeader::MAX_SIDE) || hgt > static_cast<uint32_t>(ImageHeader::MAX_SIDE))
        refuse(file, "the image is " + std::to_string(w) + "x" + std::to_string(hgt) +
                         " pixels; a texture is at most " + std::to_string(ImageHeader::MAX_SIDE) + " pixels a side");
    h.width = static_cast<int>(w);
    h.height = static_cast<int>(hgt);
    // Every chunk up to the end marker lies whole within the file, so that the decoder never
    // reads past its end.
    for (;;) {
        // `at` never exceeds the size, so the subtraction cannot wrap. The first round takes the
        // header chunk again, moving `at` from 8 to 33.
        if (b.size() - at < CHUNK_OVERHEAD)
            refuse(file, "not a readable PNG image: the file ends before its end chunk");
        const uint32_t length = be32(b, at);
        if (length > MAX_CHUNK) refuse(file, "not a readable PNG image: a chunk longer than PNG allows");
        // The length is compared with what remains instead of being added to `at`, so a huge
        // length cannot overflow the test.
        if (b.size() - at - CHUNK_OVERHEAD < length)
            refuse(file, "not a readable PNG image: the file ends inside a chunk");
        const bool end = b.substr(at + 4, 4) == "IEND";
        at += CHUNK_OVERHEAD + length;
        if (end) break;
    }
    return h;
}

void readImageFile(const std::string& file, std::string& bytes) {
    content::requireReadable(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) refuse(file, "cannot read the file");
    bytes.clear();
    if (!content::readAtMost(in, ImageHeader::MAX_FILE_BYTES, bytes))
        refuse(file, "the file is too large for a texture (at most " + std::to_string(ImageHeader::MAX_FILE_BYTES) +
                         " bytes)");
    // A read error can stop the stream early and look like a short file; bad() tells it from a
    // plain end of file.
    if (in.bad()) refuse(file, "cannot read the file");
}

}  // namespace mg
