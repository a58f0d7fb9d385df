#include "read/pipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/snippets.h"
#include "support/temp_dir.h"

namespace ordwell {
namespace {

using testing::TempDir;

// Lists the given files as discovered files of the workspace in `language`,
// so the test exercises extraction alone.
Reading reading_of(const TempDir& dir, const std::vector<std::string>& files,
                   Language language = Language::Rust) {
  // Real discovery is needed for `selected`, where extract_all looks up the frontend of each file.
  Result<Reading> result = discover_workspace(dir.path(), Configuration{}, {language});
  EXPECT_TRUE(result.ok());
  Reading reading = std::move(result.value());
  reading.layout.files.clear();
  // Ready summaries are matched to files by position, so one left over from discovery would be
  // taken for a listed file in place of extracting it.
  reading.layout.extracted.clear();
  for (const std::string& file : files) {
    DiscoveredFile discovered;
    discovered.path = dir.path() / file;
    // Module and package keep their default, the root node.
    discovered.relative_path = file;
    discovered.language = language;
    reading.layout.files.push_back(discovered);
  }
  return reading;
}

// Each language's extraction snippets, extracted on one thread and on
// several, give equal summaries in the same order, and equal run-wide names.
TEST(PipelineTest, ParallelExtractionEqualsSequential) {
  struct Case {
    Language language;
    const char* snippets;
    const char* manifest;
    const char* manifest_text;
    const char* extension;
  };
  const Case cases[] = {
      {Language::Rust, "rust", "Cargo.toml", "[package]\nname = \"p\"\n", ".rs"},
      {Language::Go, "go", "go.mod", "module example.com/p\n", ".go"},
      {Language::TypeScript, "typescript", "package.json", "{\"name\": \"p\"}\n", ".ts"},
      {Language::Python, "python", "pyproject.toml", "[project]\nname = \"p\"\n", ".py"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.snippets);
    TempDir dir;
    // The manifest has to exist before reading_of runs, or discovery would find no workspace of
    // this language.
    dir.write(c.manifest, c.manifest_text);
    std::vector<std::string> snippets = testing::extraction_snippets(c.snippets);
    // Also keeps index 7, used below, in range.
    ASSERT_GE(snippets.size(), 10u);
    std::vector<std::string> files;
    for (std::size_t i = 0; i < snippets.size(); ++i) {
      // Numbered by snippet, so files[7] is "src/m7.rs" for Rust and holds snippets[7].
      files.push_back("src/m" + std::to_string(i) + c.extension);
      dir.write(files.back(), snippets[i]);
    }
    Reading sequential = reading_of(dir, files, c.language);
    extract_all(sequential, Configuration{}, 1);
    intern_names(sequential);
    ASSERT_EQ(sequential.summaries.size(), files.size());
    // Ties a summary to its file by path; comparing two runs alone would not notice an order that
    // is wrong in both.
    EXPECT_EQ(sequential.summaries[7].path, files[7]);
    // Every name reads back the same through its symbol.
    for (const FileSummary& summary : sequential.summaries) {
      ASSERT_EQ(summary.symbols.size(), summary.names.size());
      for (NameId id = 0; id < summary.names.size(); ++id) {
        EXPECT_EQ(sequential.names.text(summary.symbol(id)), summary.text(id));
      }
    }
    // Each worker count starts from a fresh Reading, because extraction and interning change the
    // one they are given.
    for (unsigned workers : {2u, 4u}) {
      Reading parallel = reading_of(dir, files, c.language);
      extract_all(parallel, Configuration{}, workers);
      intern_names(parallel);
      EXPECT_EQ(parallel.names.size(), sequential.names.size());
      ASSERT_EQ(parallel.summaries.size(), files.size());
      for (std::size_t i = 0; i < files.size(); ++i) {
        // Compared one by one, so that a failure prints the file and the snippet that caused it.
        EXPECT_EQ(parallel.summaries[i], sequential.summaries[i]) << files[i] << "\n"
                                                                  << snippets[i];
      }
    }
  }
}

// Extraction that starts while discovery goes on gives what discovery and
// then extraction give, file for file, on one thread and on many: npm and
// Go workspaces whose packages are handed over one by one, a Rust
// workspace whose discovery extracts its files itself, and all of them in
// one workspace.
TEST(PipelineTest, ExtractionDuringDiscoveryEqualsExtractionAfterIt) {
  TempDir dir;
  auto write_snippets = [&](const char* language, const std::string& prefix, const char* ext) {
    std::vector<std::string> snippets = testing::extraction_snippets(language);
    for (std::size_t i = 0; i < snippets.size(); ++i) {
      dir.write(prefix + std::to_string(i % 3) + "/m" + std::to_string(i) + ext, snippets[i]);
    }
  };
  dir.write("Cargo.toml", "[workspace]\nmembers = [\"crates/a\", \"crates/b\"]\n");
  for (std::string krate : {"a", "b"}) {
    dir.write("crates/" + krate + "/Cargo.toml", "[package]\nname = \"" + krate + "\"\n");
    dir.write("crates/" + krate + "/src/lib.rs", "mod one;\nmod two;\npub fn f() {}\n");
    dir.write("crates/" + krate + "/src/one.rs", "pub struct S { pub x: u8 }\n");
    dir.write("crates/" + krate + "/src/two.rs", "use crate::one::S;\nfn g(s: S) {}\n");
  }
  dir.write("package.json",
            R"({"name": "top", "workspaces": ["packages/a", "packages/b", "packages/c"]})");
  for (std::string package : {"a", "b", "c"}) {
    dir.write("packages/" + package + "/package.json", "{\"name\": \"" + package + "\"}");
    write_snippets("typescript", "packages/" + package + "/src/d", ".ts");
  }
  dir.write("go.work", "go 1.22\nuse ./mods/x\nuse ./mods/y\n");
  for (std::string module : {"x", "y"}) {
    dir.write("mods/" + module + "/go.mod", "module example.com/" + module + "\n");
    write_snippets("go", "mods/" + module + "/d", ".go");
  }
  dir.write("pyproject.toml", "[project]\nname = \"py\"\n");
  write_snippets("python", "py/d", ".py");

  Result<Reading> expected = discover_workspace(dir.path(), Configuration{}, {});
  ASSERT_TRUE(expected.ok()) << expected.error().message;
  extract_all(expected.value(), Configuration{}, 1);
  const Reading& want = expected.value();
  ASSERT_EQ(want.selected.size(), 4u);
  ASSERT_GT(want.summaries.size(), 60u);
  for (unsigned workers : {1u, 2u, 4u, 15u}) {
    SCOPED_TRACE(workers);
    Result<Reading> got = discover_and_extract(dir.path(), Configuration{}, {}, workers);
    ASSERT_TRUE(got.ok()) << got.error().message;
    ASSERT_EQ(got.value().summaries.size(), want.summaries.size());
    EXPECT_TRUE(got.value().layout.extracted.empty());
    for (std::size_t i = 0; i < want.summaries.size(); ++i) {
      EXPECT_EQ(got.value().layout.files[i].path, want.layout.files[i].path);
      EXPECT_EQ(got.value().summaries[i], want.summaries[i]) << want.layout.files[i].path;
    }
  }
}

// npm and Go discovery hand over each package's files as soon as it is
// walked, before the next one is, so that extraction can start on them.
TEST(PipelineTest, DiscoveryHandsOverEachPackageOnceWalked) {
  struct Case {
    Language language;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::size_t> ready;  // files listed at each hand-over
  };
  const Case cases[] = {
      {Language::TypeScript,
       {{"package.json", R"({"name": "top", "workspaces": ["a", "b", "c"]})"},
        {"a/package.json", R"({"name": "a"})"},
        {"a/x.ts", ""},
        {"a/y.ts", ""},
        {"b/package.json", R"({"name": "b"})"},
        {"b/z.ts", ""},
        {"c/package.json", R"({"name": "c"})"},
        {"c/u.ts", ""},
        {"c/v/w.ts", ""},
        {"c/v/q.ts", ""}},
       {2, 3, 6}},
      {Language::Go,
       {{"go.work", "go 1.22\nuse ./a\nuse ./b\n"},
        {"a/go.mod", "module example.com/a\n"},
        {"a/x.go", ""},
        {"b/go.mod", "module example.com/b\n"},
        {"b/y.go", ""},
        {"b/z/z.go", ""}},
       {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(language_name(c.language));
    TempDir dir;
    for (const auto& [path, text] : c.files) dir.write(path, text);
    for (const auto& frontend : all_frontends()) {
      if (frontend->language() != c.language) continue;
      WorkspaceLayout layout(dir.path());
      std::vector<std::size_t> ready;
      layout.on_files_ready = [&] { ready.push_back(layout.files.size()); };
      ASSERT_TRUE(frontend->discover(dir.path(), Configuration{}, layout).ok());
      EXPECT_EQ(ready, c.ready);
    }
  }
}

// A package that cannot be walked stops the run as before, while the files
// of the packages before it are already being extracted.
TEST(PipelineTest, ADiscoveryFailureDuringExtractionIsTheRunsError) {
  TempDir dir;
  dir.write("package.json", R"({"name": "top", "workspaces": ["packages/a", "packages/b"]})");
  dir.write("packages/a/package.json", R"({"name": "a"})");
  for (int i = 0; i < 50; ++i) {
    dir.write("packages/a/src/m" + std::to_string(i) + ".ts", "export const x = 1;\n");
  }
  dir.write("packages/b/package.json", R"({"name": "b"})");
  std::filesystem::path deep = dir.mkdir_beyond_path_max("packages/b/src");
  std::string shown = deep.native().substr(dir.path().native().size() + 1);
  for (unsigned workers : {1u, 4u}) {
    Result<Reading> reading = discover_and_extract(dir.path(), Configuration{}, {}, workers);
    ASSERT_FALSE(reading.ok());
    EXPECT_EQ(reading.error().message, "cannot walk `" + shown + "`: File name too long");
  }
}

TEST(PipelineTest, UnreadableFilesReadAsEmptyAndNonUtf8OnesWithTheBytesReplaced) {
  TempDir dir;
  dir.write("Cargo.toml", "[package]\nname = \"p\"\n");
  dir.write("src/good.rs", "fn a() {}\nfn b() {}\n");
  dir.write("src/latin1.rs", "// caf\xe9\nfn a() {}\n");
  dir.mkdir("src/dir.rs");
  Reading reading =
      reading_of(dir, {"src/good.rs", "src/latin1.rs", "src/missing.rs", "src/dir.rs"});
  extract_all(reading, Configuration{}, 2);
  ASSERT_EQ(reading.summaries.size(), 4u);
  EXPECT_EQ(reading.summaries[0].lines, 2u);
  // The Latin-1 byte costs nothing: the function after it is read.
  EXPECT_EQ(reading.summaries[1].lines, 2u);
  ASSERT_EQ(reading.summaries[1].decls.size(), 1u);
  EXPECT_EQ(reading.summaries[1].text(reading.summaries[1].decls[0].name), "a");
  for (std::size_t i = 2; i < 4; ++i) {
    EXPECT_EQ(reading.summaries[i].lines, 0u) << reading.summaries[i].path;
    EXPECT_TRUE(reading.summaries[i].decls.empty());
  }
}

// A directory the walk cannot list would hide its files, a long one
// among them, and the run would pass: discovery stops instead, naming the
// directory from the workspace root. (Its path is beyond PATH_MAX, which
// no one can open, the root user included.)
TEST(PipelineTest, ASourceDirectoryThatCannotBeListedStopsDiscovery) {
  struct Case {
    Language language;
    const char* manifest;
    const char* text;
  };
  const Case kCases[] = {
      {Language::TypeScript, "package.json", "{\"name\": \"p\"}\n"},
      {Language::Go, "go.mod", "module example.com/p\n"},
      {Language::Python, "pyproject.toml", "[project]\nname = \"p\"\n"},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    dir.write(c.manifest, c.text);
    std::filesystem::path deep = dir.mkdir_beyond_path_max("src/generated");
    Result<Reading> reading = discover_workspace(dir.path(), Configuration{}, {c.language});
    ASSERT_FALSE(reading.ok()) << c.manifest;
    std::string shown = deep.native().substr(dir.path().native().size() + 1);
    EXPECT_EQ(reading.error().message, "cannot walk `" + shown + "`: File name too long")
        << c.manifest;
    // Excluded, it is never opened.
    EXPECT_TRUE(
        discover_workspace(dir.path(), Configuration{}, {c.language}, {"src/generated"}).ok())
        << c.manifest;
  }
}

// The workspace holds only a Rust manifest, so a request for other languages selects no frontend
// and fails before extraction.
TEST(PipelineTest, NoWorkspaceMessageNamesTheRequestedLanguages) {
  TempDir dir;
  dir.write("Cargo.toml", "[package]\nname = \"p\"\n");
  struct Case {
    std::vector<Language> languages;
    std::string wanted;
  };
  // The last case asks for Python before TypeScript, against the frontends' fixed order, to show
  // that the message follows the request.
  const Case cases[] = {
      {{Language::Go}, "go"},
      {{Language::Go, Language::Python}, "go or python"},
      {{Language::Python, Language::TypeScript}, "python or typescript"},
  };
  for (const auto& c : cases) {
    Result<Reading> model = read_workspace(dir.path(), Configuration{}, c.languages);
    ASSERT_FALSE(model.ok());
    EXPECT_EQ(model.error().message,
              "no " + c.wanted + " workspace found in `" + dir.path().string() + "`");
  }
  // The same directory succeeds for Rust, so the failures above come from the language
  // restriction.
  EXPECT_TRUE(read_workspace(dir.path(), Configuration{}, {Language::Rust}).ok());
}

}  // namespace
}  // namespace ordwell
