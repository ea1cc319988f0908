// The preference store's keys and values: a run of operations on a store in memory, checked
// against a plain map of what was written. One store serves the whole run, emptied before each
// input: opening a database costs many times the operations themselves. Each operation is a byte (what to do), a key
// length and the key's bytes (any bytes at all), then four bytes of value for a set.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <variant>

#include "fuzz_support.h"
#include "platform/prefs/store.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    std::string key() {
        size_t n = byte() % 24;
        std::string k;
        while (n-- && more()) k += static_cast<char>(byte());
        return k;
    }
    uint32_t word() {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = (w << 8) | byte();
        return w;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static mg::SqlitePrefsStore store;
    store.deleteAll();
    std::map<std::string, std::variant<int, float>> model;
    Reader in{data, size};
    for (int ops = 0; in.more() && ops < 200; ++ops) {
        uint8_t op = in.byte() % 6;
        std::string key = in.key();
        switch (op) {
            case 0: {
                int v = static_cast<int>(in.word());
                store.setInt(key, v);
                model[key] = v;
                break;
            }
            case 1: {
                uint32_t w = in.word();
                float f;
                std::memcpy(&f, &w, sizeof f);
                store.setFloat(key, f);
                if (!std::isnan(f)) model[key] = f;  // NaN is refused and the old value kept
                break;
            }
            case 2: {
                auto it = model.find(key);
                int want =
                    it != model.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : -7;
                if (store.getInt(key, -7) != want) __builtin_trap();
                break;
            }
            case 3: {
                auto it = model.find(key);
                float want = it != model.end() && std::holds_alternative<float>(it->second)
                                 ? std::get<float>(it->second)
                                 : -7.0f;
                if (store.getFloat(key, -7.0f) != want) __builtin_trap();
                break;
            }
            case 4:
                if (store.hasKey(key) != (model.count(key) != 0)) __builtin_trap();
                break;
            default:
                if (in.byte() % 8 == 0) {
                    store.deleteAll();
                    model.clear();
                }
                break;
        }
    }
    // Every row, in byte order of the keys, as written.
    std::vector<mg::PrefRow> rows = store.rows();
    if (rows.size() != model.size()) __builtin_trap();
    size_t i = 0;
    for (const auto& [key, value] : model) {
        const mg::PrefRow& row = rows[i++];
        if (row.key != key || row.value.index() != value.index()) __builtin_trap();
        if (std::holds_alternative<int>(value) ? std::get<int>(row.value) != std::get<int>(value)
                                               : !(std::get<float>(row.value) == std::get<float>(value)))
            __builtin_trap();
    }
    return 0;
}
