/*
 * Turns the TOML settings at the workspace root into a ConfigFile, giving up at the first mistake
 * it meets. read_config_file fetches the text, and parse_config_file hands each top-level value to
 * a Reader, which walks the table or array and fills the settings in place. Mistakes in the text
 * go through Reader::at, so they carry the shown name and a line. Keys that no branch knows are
 * errors, so a misspelling cannot quietly leave a default in force.
 */
#include "configuration/config_file.h"

#include <algorithm>
#include <cstdint>

#include "util/files.h"
#include "util/toml.h"

namespace ordwell {
namespace {

// A configuration file is a few lines; anything far larger is not one.
constexpr std::size_t kMaxConfigFileSize = 1 << 20;

// Each layout lint's limit key, and the setting it moves.
struct LimitKey {
  std::string_view lint;
  std::string_view key;
  std::size_t LintSettings::*limit;
};
// read_lint matches lint and key together, so max-lines under wide-directory is an unknown key.
// The member pointer lets one piece of code write whichever field the row names.
constexpr LimitKey kLimitKeys[] = {
    {"long-file", "max-lines", &LintSettings::max_file_lines},
    {"wide-directory", "max-entries", &LintSettings::max_directory_entries},
};

// Keeps a view of the shown name and a reference to the lint names, so both must outlive it;
// parse_config_file uses it only within its own call.
class Reader {
 public:
  Reader(std::string_view shown, const std::vector<std::string_view>& lints)
      : shown_(shown), lints_(lints) {}

  Error at(std::uint32_t line, const std::string& message) const {
    return Error{std::string(shown_) + ":" + std::to_string(line) + ": " + message};
  }

  Error at(const toml::source_region& where, const std::string& message) const {
    return at(where.begin.line, message);
  }

  // An array of globs relative to the root: "/"-separated, not empty, not
  // absolute and without "." or ".." segments, which no discovered path has.
  Status read_globs(std::string_view key, const toml::node& node,
                    std::vector<std::string>& globs) const {
    const toml::array* array = node.as_array();
    // Built up front because a value that is no array and an element that is no string share this
    // message; only the reported line differs.
    std::string must = "`";
    must += key;
    must += "` must be an array of path globs";
    if (!array) return at(node.source(), must);
    for (const toml::node& element : *array) {
      const toml::value<std::string>* glob = element.as_string();
      if (!glob) return at(element.source(), must);
      Status checked = check_glob(glob->get(), element.source());
      if (!checked.ok()) return checked;
      // Earlier globs stay in the vector when a later one fails; parse_config_file then returns
      // the error and drops the whole config.
      globs.push_back(glob->get());
    }
    return {};
  }

  Status read_lints(const toml::node& node, LintSettings& settings) const {
    const toml::table* lints = node.as_table();
    if (!lints) return at(node.source(), "`lints` must be a table");
    for (const auto& [name, value] : *lints) {
      // Checked before the value, so a misspelled lint is named as such even when its value is
      // also wrong.
      if (std::find(lints_.begin(), lints_.end(), name.str()) == lints_.end()) {
        return at(name.source(), "unknown lint `" + std::string(name.str()) + "`");
      }
      Status read = read_lint(name.str(), value, settings);
      if (!read.ok()) return read;
    }
    return {};
  }

 private:
  Status read_lint(std::string_view lint, const toml::node& node, LintSettings& settings) const {
    std::string path = "lints." + std::string(lint);
    const toml::table* table = node.as_table();
    if (!table) return at(node.source(), "`" + path + "` must be a table");
    for (const auto& [key, value] : *table) {
      std::string key_path = path + "." + std::string(key.str());
      if (key.str() == "level") {
        const toml::value<std::string>* level = value.as_string();
        // as_string gives null for a value of another type, so level = 1 and level = "warn" end in
        // the same message.
        if (!level || (level->get() != "error" && level->get() != "off")) {
          return at(value.source(), "`" + key_path + "` must be \"error\" or \"off\"");
        }
        if (level->get() == "off") {
          settings.off.emplace(lint);
        } else {
          // A lint is on by being absent from `off`; erasing a name that is not there does
          // nothing.
          settings.off.erase(std::string(lint));
        }
        continue;
      }
      const LimitKey* limit = nullptr;
      for (const LimitKey& candidate : kLimitKeys) {
        if (candidate.lint == lint && candidate.key == key.str()) limit = &candidate;
      }
      if (!limit) return at(key.source(), "unknown key `" + key_path + "`");
      const toml::value<std::int64_t>* number = value.as_integer();
      // Zero is accepted. Negative numbers must stop here, because the cast to an unsigned size
      // would turn -1 into an enormous limit.
      if (!number || number->get() < 0) {
        return at(value.source(), "`" + key_path + "` must be a non-negative integer");
      }
      settings.*(limit->limit) = static_cast<std::size_t>(number->get());
    }
    return {};
  }

  Status check_glob(const std::string& glob, const toml::source_region& where) const {
    std::string quoted = "`" + glob + "`";
    // Comes first because front() below needs a non-empty string.
    if (glob.empty()) return at(where, "empty path glob");
    if (glob.front() == '/') {
      return at(where, "path glob " + quoted + " is absolute: globs are relative to the root");
    }
    if (glob.find('\\') != std::string::npos) {
      return at(where, "path glob " + quoted + " has a `\\`: separate segments with `/`");
    }
    std::size_t start = 0;
    while (start <= glob.size()) {
      std::size_t end = std::min(glob.find('/', start), glob.size());
      std::string_view segment = std::string_view(glob).substr(start, end - start);
      if (segment == "." || segment == "..") {
        return at(where, "path glob " + quoted + " has a `" + std::string(segment) + "` segment");
      }
      if (segment != "**" && segment.find("**") != std::string_view::npos) {
        return at(where, "path glob " + quoted +
                             " has `**` inside a segment: write it alone "
                             "between slashes");
      }
      start = end + 1;
    }
    return {};
  }

  std::string_view shown_;
  const std::vector<std::string_view>& lints_;
};

}  // namespace

Result<ConfigFile> parse_config_file(std::string_view text, std::string_view shown,
                                     const std::vector<std::string_view>& lints) {
  Reader reader(shown, lints);
  TomlError error;
  std::optional<toml::table> document = parse_toml(text, error);
  if (!document) return reader.at(error.line, error.description);
  ConfigFile config;
  // toml::table iterates in key order, so of several mistakes the one reported need not be the
  // topmost in the file.
  for (const auto& [key, value] : *document) {
    if (key.str() == "lints") {
      Status read = reader.read_lints(value, config.lints);
      if (!read.ok()) return read.error();
      continue;
    }
    if (key.str() == "exclude" || key.str() == "generated") {
      std::vector<std::string>& globs = key.str() == "exclude" ? config.exclude : config.generated;
      Status read = reader.read_globs(key.str(), value, globs);
      if (!read.ok()) return read.error();
      continue;
    }
    return reader.at(key.source(), "unknown key `" + std::string(key.str()) + "`");
  }
  return config;
}

Result<ConfigFile> read_config_file(const std::filesystem::path& root,
                                    const std::vector<std::string_view>& lints) {
  std::filesystem::path path = root / kConfigFileName;
  std::error_code code;
  // symlink_status does not follow links, so a dangling link counts as present and goes on to be
  // read instead of passing for a missing file with default settings.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, code))) return ConfigFile{};
  std::string error;
  std::optional<std::string> text = read_regular_file(path, kMaxConfigFileSize, &error);
  if (!text) return Error{"cannot read `" + std::string(kConfigFileName) + "`: " + error};
  return parse_config_file(*text, kConfigFileName, lints);
}

}  // namespace ordwell
