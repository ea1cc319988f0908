/*
 * Keeps the line-up in the preferences store as integers only: a seat count, a number for each
 * seat's hands, and each name cut into four-byte pieces. saveName and loadName must agree on the
 * byte order and on the zero byte that ends a name. Numbers read back are forced into range before
 * use.
 */
#include "frontend/lineup_store.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/services.h"
#include "persistence/pref_keys.h"

namespace Tarn {

namespace {

constexpr int NAME_KEYS = 16;  // per seat: up to 64 bytes of UTF-8
constexpr int BYTES_PER_KEY = 4;

// Each seat owns 16 consecutive numbers: seat 1, part 2 is 18.
std::string nameKey(int seat, int part) { return numberedKey(prefkeys::VERSUS_NAME, seat * NAME_KEYS + part); }

std::string loadName(int seat) {
    std::string name;
    for (int part = 0; part < NAME_KEYS; ++part) {
        const auto packed = static_cast<uint32_t>(mg::Prefs::getInt(nameKey(seat, part), 0));
        for (int b = 0; b < BYTES_PER_KEY; ++b) {
            const auto byte = static_cast<unsigned char>((packed >> (8 * b)) & 0xff);
            if (byte == 0) return name;
            // A control character is no part of a name: the store was edited by hand.
            if (byte < 0x20 || byte == 0x7f) return "";
            name += static_cast<char>(byte);
        }
    }
    // Reached only by a name that fills all 64 bytes, which has no zero byte to end it.
    return name;
}

void saveName(int seat, const std::string& name) {
    for (int part = 0; part < NAME_KEYS; ++part) {
        uint32_t packed = 0;
        for (int b = 0; b < BYTES_PER_KEY; ++b) {
            const size_t i = (static_cast<size_t>(part) * BYTES_PER_KEY) + static_cast<size_t>(b);
            // "Bob" becomes 0x00626f42, lowest byte first.
            if (i < name.size()) packed |= static_cast<uint32_t>(static_cast<unsigned char>(name[i])) << (8 * b);
        }
        mg::Prefs::setInt(nameKey(seat, part), static_cast<int>(packed));
        // A zero byte must end a shorter name: "Anna" writes a second key of 0, or the tail of a
        // longer earlier name would be read after it.
        if ((static_cast<size_t>(part) + 1) * BYTES_PER_KEY > name.size()) return;
    }
}

}  // namespace

std::vector<Versus::Seat> loadLineup() {
    const int count = std::clamp(mg::Prefs::getInt(prefkeys::VERSUS_SEATS, 1), 1, Versus::MAX_SEATS);
    std::vector<Versus::Seat> seats;
    for (int s = 0; s < count; ++s) {
        int hands = mg::Prefs::getInt(numberedKey(prefkeys::VERSUS_HANDS, s), 0);
        if (hands < 0 || hands > static_cast<int>(Versus::Hands::Hard)) hands = 0;
        std::string name = loadName(s);
        if (name.empty()) name = Versus::defaultName(s);
        seats.push_back(Versus::Seat{name, static_cast<Versus::Hands>(hands)});
    }
    return seats;
}

void saveLineup(const std::vector<Versus::Seat>& seats) {
    const int count = std::min(static_cast<int>(seats.size()), Versus::MAX_SEATS);
    for (int s = 0; s < count; ++s) {
        const Versus::Seat& seat = seats[static_cast<size_t>(s)];
        mg::Prefs::setInt(numberedKey(prefkeys::VERSUS_HANDS, s), static_cast<int>(seat.hands));
        saveName(s, seat.name);
    }
    // Seats past the count keep their old keys, which loadLineup does not read.
    mg::Prefs::setInt(prefkeys::VERSUS_SEATS, std::max(count, 1));
}

}  // namespace Tarn
