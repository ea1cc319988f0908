// The folders of src/ include one another one way only. A circle among them would make
// their libraries one unit in disguise again, linkable only with the cycle spelled out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/content_dir.h"

namespace fs = std::filesystem;

namespace {

// Folder -> the other folders its files include.
using Graph = std::map<std::string, std::set<std::string>>;

// The edges of the tree under `src`: an `#include "x/..."` in a file of folder f, where x is
// a folder of `src` other than f. Angle includes are outside the tree.
Graph includeGraph(const fs::path& src) {
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/)");
    Graph graph;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp")) continue;
        const fs::path relative = fs::relative(file, src);
        if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end()) continue;
        const std::string folder = relative.begin()->string();
        std::set<std::string>& edges = graph[folder];
        std::ifstream in(file);
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, INCLUDE) && m[1] != folder && fs::is_directory(src / m[1].str()))
                edges.insert(m[1]);
    }
    return graph;
}

// The first circle found, as "a -> b -> a", or "" when the graph has none. Folders are tried
// in name order, so the answer is the same from run to run.
std::string findCircle(const Graph& graph) {
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::string circle;
    auto visit = [&](auto& self, const std::string& folder) -> bool {
        marks[folder] = Mark::OnPath;
        path.push_back(folder);
        if (auto it = graph.find(folder); it != graph.end()) {
            for (const std::string& next : it->second) {
                if (marks[next] == Mark::OnPath) {
                    auto from = std::find(path.begin(), path.end(), next);
                    for (; from != path.end(); ++from) circle += *from + " -> ";
                    circle += next;
                    return true;
                }
                if (marks[next] == Mark::Unseen && self(self, next)) return true;
            }
        }
        path.pop_back();
        marks[folder] = Mark::Done;
        return false;
    };
    for (const auto& [folder, edges] : graph)
        if (marks[folder] == Mark::Unseen && visit(visit, folder)) return circle;
    return "";
}

struct TreeCase {
    const char* name;
    std::map<std::string, std::string> files;  // path under src -> text
    std::string circle;
};

TEST(IncludeGraph, ReportsTheCircleOfATinyTree) {
    const std::vector<TreeCase> cases = {
        {"OneWay",
         {{"a/a.cpp", "#include \"a/a.h\"\n#include \"b/b.h\"\n"},
          {"b/b.h", "#include \"core/x.h\"\n"},
          {"core/x.h", "#include <vector>\n"}},
         ""},
        {"TwoFolders", {{"a/a.cpp", "#include \"b/b.h\"\n"}, {"b/b.cpp", "#include \"a/a.h\"\n"}}, "a -> b -> a"},
        // The edge back is in a header and written with blanks; the circle does not begin at `a`.
        {"ThroughAHeader",
         {{"a/a.cpp", "#include \"b/b.h\"\n"},
          {"b/b.h", "#include \"c/c.h\"\n"},
          {"c/c.h", "  #  include \"b/deep.h\"\n"}},
         "b -> c -> b"},
        {"ThreeFolders",
         {{"a/a.cpp", "#include \"b/b.h\"\n"},
          {"b/b.cpp", "#include \"c/c.h\"\n"},
          {"c/deep/c.cpp", "#include \"a/a.h\"\n"}},
         "a -> b -> c -> a"},
        // Not includes of a folder of the tree: a comment, an angle include, a missing folder.
        {"NoEdges",
         {{"a/a.cpp", "// #include \"b/b.h\"\n#include <b/b.h>\n#include \"gone/g.h\"\n"},
          {"b/b.cpp", "#include \"a/a.h\"\n"}},
         ""},
    };
    for (const TreeCase& c : cases) {
        mgtest::ContentDir tree;
        for (const auto& [path, text] : c.files) tree.write(path, text);
        EXPECT_EQ(c.circle, findCircle(includeGraph(tree.path()))) << c.name;
    }
}

TEST(IncludeGraph, GameFoldersHaveNoCircle) {
    const Graph graph = includeGraph(fs::path(MG_SOURCE_DIR) / "src");
    ASSERT_TRUE(graph.count("ball") && graph.count("game")) << "the source tree was not found";
    EXPECT_EQ("", findCircle(graph));
}

// The ball is the leaf every other part of a hole stands on: it talks outward only through
// the peers declared beside it.
TEST(IncludeGraph, BallIncludesOnlyTheEngineTheHubsAndTheStore) {
    const std::set<std::string> allowed = {"core", "events", "persistence"};
    const Graph graph = includeGraph(fs::path(MG_SOURCE_DIR) / "src");
    for (const std::string& folder : graph.at("ball")) EXPECT_TRUE(allowed.count(folder)) << "ball includes " << folder;
}

}  // namespace
