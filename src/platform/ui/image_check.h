// What a texture file holds, checked before anything decodes it: a PNG whose header and chunks
// are whole, of a size a texture may have. Decoding a 16384 x 16384 image takes a gigabyte
// from a one-megabyte file, and the image library reads past the end of a cut-short file
// (garbage in its message), so both are stopped here, in one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mg {

struct ImageHeader {
    // Textures are at most this many pixels a side (the shipped ones are 128 at most).
    static constexpr int MAX_SIDE = 4096;
    // A texture file is at most this large; a larger one is refused unread.
    static constexpr size_t MAX_FILE_BYTES = size_t{32} * 1024 * 1024;

    int width = 0;
    int height = 0;
};

// The kind of image or document `bytes` start with, as a message names it ("a BMP image",
// "an SVG image", ...), or "" when it is none the game knows.
std::string imageKindOf(std::string_view bytes);

// Checks `bytes`, the whole of `file`, as a texture; throws ContentError "<file>: <reason>"
// when it is no PNG (saying what it is, when that is known), is cut short or malformed in its
// chunk layout, or is larger than MAX_SIDE a side.
ImageHeader checkPng(const std::string& file, std::string_view bytes);

// Reads `file` (at most MAX_FILE_BYTES) into `bytes`; throws ContentError when it cannot.
void readImageFile(const std::string& file, std::string& bytes);

}  // namespace mg
