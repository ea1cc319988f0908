// Preference writes and reads: the store against a bare prepared SQLite upsert on the same table with the
// same journal settings. Each write is committed on its own, as in the game.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/store.h"

namespace {

namespace fs = std::filesystem;

// Times one preference write or read per iteration, once through the store and once through a bare
// SQLite statement. Each benchmark function makes its own BenchDir, so it begins with a new folder
// and leaves nothing behind for the next. The folder object is declared before the store, so the
// store is destroyed first and the files are removed after it. The baselines get the same order by
// closing their connection before the function returns.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "minigolf-prefs-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the buffer holds the real name
        // afterwards. On failure m_path stays empty, which is what the benchmarks test before
        // doing anything else.
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, as a destructor must not let
        // an exception escape.
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still used
    // it.
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// The keys a hole writes, cycled so that both inserts and updates are measured.
const std::string& keyFor(int64_t i) {
    // Built once and never changed, so the returned references stay valid for the whole run; the
    // SQLITE_STATIC bindings below depend on that.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int hole = 1; hole <= 18; ++hole) k.push_back("GolfTotalHole" + std::to_string(hole));
        return k;
    }();
    // With 18 keys, i = 17 gives GolfTotalHole18 and i = 18 wraps to GolfTotalHole1. In a new file
    // the first 18 writes insert and later ones update.
    return keys[static_cast<size_t>(i) % keys.size()];
}

void PrefsWriteOurs(benchmark::State& state) {
    BenchDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    mg::SqlitePrefsStore store(mg::SqlitePrefsStore::fileIn(dir.path()));
    int64_t i = 0;
    for (auto _ : state) {
        // The value grows with i, so a key's next write differs from its last: GolfTotalHole1 gets
        // 0, then 18, then 36.
        store.setInt(keyFor(i), static_cast<int>(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PrefsWriteOurs)->Name("PrefsWrite/ours");

void PrefsWriteBaseline(benchmark::State& state) {
    BenchDir dir;
    sqlite3* db = nullptr;
    if (dir.path().empty() ||
        sqlite3_open_v2((dir.path() / "prefs.sqlite3").c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the baseline file");
        // SQLite can hand back a connection even when opening fails, and it still has to be
        // closed; closing null does nothing.
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                 " type TEXT NOT NULL CHECK (type IN ('int', 'float')), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, type, value) VALUES (?1, 'int', ?2)"
                       " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    int64_t i = 0;
    for (auto _ : state) {
        const std::string& key = keyFor(i);
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, static_cast<int>(i));
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("baseline write failed");
        // A stepped statement must be reset before new values can be bound to it.
        sqlite3_reset(upsert);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(PrefsWriteBaseline)->Name("PrefsWrite/baseline");

// Reads of a hole's keys, as the score card makes every frame: the store (answered from memory,
// after asking the file whether another process has written) against a bare prepared SELECT.
void PrefsReadOurs(benchmark::State& state) {
    BenchDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    mg::SqlitePrefsStore store(mg::SqlitePrefsStore::fileIn(dir.path()));
    for (int64_t k = 0; k < 18; ++k) store.setInt(keyFor(k), static_cast<int>(k));
    int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt(keyFor(i++), 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PrefsReadOurs)->Name("PrefsRead/ours");

void PrefsReadBaseline(benchmark::State& state) {
    BenchDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The inner scope destroys this store before the bare connection opens the file it filled.
        // That connection is opened without the create flag, so file and table must already be
        // there.
        mg::SqlitePrefsStore fill(mg::SqlitePrefsStore::fileIn(dir.path()));
        for (int64_t k = 0; k < 18; ++k) fill.setInt(keyFor(k), static_cast<int>(k));
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir.path() / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* get = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &get, nullptr);
    int64_t i = 0;
    for (auto _ : state) {
        const std::string& key = keyFor(i++);
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // Column 1 is the value; column 0 is the type.
        if (sqlite3_step(get) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(get, 1));
        sqlite3_reset(get);
    }
    state.SetItemsProcessed(state.iterations());
    sqlite3_finalize(get);
    sqlite3_close(db);
}
BENCHMARK(PrefsReadBaseline)->Name("PrefsRead/baseline");

}  // namespace
