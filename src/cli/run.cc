#include "cli/run.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "allow/allow_list.h"
#include "cli/allow_update.h"
#include "cli/exit_status.h"
#include "cli/lint_page.h"
#include "cli/options.h"
#include "cli/source_root.h"
#include "configuration/config_file.h"
#include "lint/check.h"
#include "lint/focus.h"
#include "lint/module_cycle.h"
#include "map/finding_packages.h"
#include "map/module_graph.h"
#include "read/pipeline.h"
#include "read/workspace/root_search.h"
#include "report/dot.h"
#include "report/github.h"
#include "report/html.h"
#include "report/json.h"
#include "report/sarif.h"
#include "report/text.h"
#include "resolve/resolver.h"
#include "util/files.h"
#include "util/free_memory.h"
#include "util/utf8.h"
#include "version.h"

namespace ordwell {
namespace {

// Messages name paths and words from outside, shown with their control
// characters escaped, as the text report shows them.
int fail(std::ostream& err, const Error& error) {
  err << kProgramName << ": " << escape_controls(error.message) << '\n';
  return kExitError;
}

int usage_error(std::ostream& err, const Error& error) {
  err << kProgramName << ": " << escape_controls(error.message) << '\n' << usage_text();
  return kExitError;
}

// The entries of a lint turned off cover nothing because the lint did not
// look, not because their findings are gone: they are neither fixed nor grown.
void drop_lints_off(Allowed& allowed, const LintSettings& settings) {
  auto off = [&settings](const AllowEntry& entry) { return !settings.runs(wire_name(entry.lint)); };
  std::erase_if(allowed.fixed, off);
  std::erase_if(allowed.grown, off);
  allowed.fixed_entries = allowed.fixed.size() + allowed.grown.size();
}

// The module graph the graph outputs draw: its circles are those the
// module-cycle lint reports, none while the lint is turned off.
ModuleGraph graph_of(const Model& model, std::optional<NodeId> focus,
                     const LintSettings& settings) {
  std::vector<ModuleCircle> circles;
  if (settings.runs(wire_name(Lint::ModuleCycle))) circles = module_circles(model);
  return module_graph(model, circles, focus);
}

// The `--html` page of the run's remaining diagnostics.
std::string html_page(const Model& model, std::optional<NodeId> focus, const LintSettings& settings,
                      const std::filesystem::path& root, const std::vector<Diagnostic>& remaining,
                      const std::vector<UnusedAllow>& unused_allows) {
  ModuleGraph graph = graph_of(model, focus, settings);
  HtmlReport report;
  report.workspace = root.filename().string();
  if (focus) report.workspace += " (" + model.tree.display(*focus) + ")";
  report.diagnostics = &remaining;
  report.unused_allows = &unused_allows;
  report.packages = finding_packages(model, remaining);
  report.graph = &graph;
  for (Lint lint : kAllLints) report.lint_pages.push_back(lint_page(lint));
  return render_html(report);
}

// A report cut short (a full disk, a file size limit) is a failure, not a
// result.
bool flushed(std::ostream& out) {
  out.flush();
  return static_cast<bool>(out);
}

int write_failure(std::ostream& err) {
  return fail(err, Error{std::string("cannot write the report: ") +
                         std::strerror(errno != 0 ? errno : EIO)});
}

}  // namespace

int run(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
        const std::optional<std::filesystem::path>& cwd) {
  Result<Command> command = parse_command_line(words);
  if (!command.ok()) return usage_error(err, command.error());
  if (std::holds_alternative<ShowHelp>(command.value())) {
    out << usage_text();
    return kExitClean;
  }
  if (std::holds_alternative<ShowVersion>(command.value())) {
    out << kProgramName << ' ' << kVersion << '\n';
    return kExitClean;
  }
  if (const auto* page = std::get_if<ShowLintPage>(&command.value())) {
    out << lint_page(page->lint);
    return kExitClean;
  }
  const Options& options = std::get<Options>(command.value());

  std::filesystem::path start;
  if (cwd) {
    start = *cwd;
  } else {
    std::error_code code;
    start = std::filesystem::current_path(code);
    if (code) return fail(err, Error{"cannot read current directory: " + code.message()});
  }

  // The configuration says what discovery leaves out, so it is read first,
  // from the root the search finds.
  std::filesystem::path root = find_workspace_root(start);
  std::vector<std::string_view> lint_names;
  for (Lint lint : kAllLints) lint_names.push_back(wire_name(lint));
  Result<ConfigFile> config = read_config_file(root, lint_names);
  if (!config.ok()) return fail(err, config.error());
  Result<Reading> reading =
      read_workspace(root, options.configuration, options.languages, config.value().exclude);
  if (!reading.ok()) return fail(err, reading.error());
  mark_generated(reading.value(), config.value().generated);
  SourceRoot source_root = find_source_root(reading.value().layout.root);
  std::filesystem::path reading_root = reading.value().layout.root;
  Model model = resolve(std::move(reading.value()));
  // The summaries, most of the memory so far, were made and freed on the
  // worker threads; the lints allocate on this one.
  release_other_threads_free_memory();

  std::optional<NodeId> focus;
  if (options.crate_or_mod) {
    focus = resolve_node(model, *options.crate_or_mod);
    if (!focus) return fail(err, Error{*options.crate_or_mod + ": no such crate or module"});
  }
  if (options.format == OutputFormat::Dot) {
    // The graph alone: the findings are not judged, so the status is 0.
    errno = 0;
    out << render_dot(graph_of(model, focus, config.value().lints));
    return flushed(out) ? kExitClean : write_failure(err);
  }
  Checked checked = check_all(model, focus, config.value().lints);
  std::vector<Diagnostic> diagnostics = std::move(checked.findings);

  if (options.update_allow) {
    const std::string& shown = *options.update_allow;
    Status wrote =
        update_allow_list(start / shown, shown, model, focus, diagnostics, config.value().lints);
    if (!wrote.ok()) return fail(err, wrote.error());
    err << kProgramName << ": wrote " << diagnostics.size() << " entries to " << shown << '\n';
    return kExitClean;
  }

  Allowed allowed;
  allowed.remaining = std::move(diagnostics);
  if (options.allow) {
    Result<AllowList> list = AllowList::read(start / *options.allow, *options.allow);
    if (!list.ok()) return fail(err, list.error());
    allowed = apply_allow_list(list.value(), std::move(allowed.remaining));
    drop_lints_off(allowed, config.value().lints);
  }
  const std::vector<Diagnostic>& remaining = allowed.remaining;
  FixedEntries fixed;
  for (const AllowEntry& entry : allowed.fixed) fixed.fixed.push_back(entry.key);
  for (const AllowEntry& entry : allowed.grown) fixed.grown.push_back(entry.key);
  if (options.html) {
    std::string page = html_page(model, focus, config.value().lints, reading_root, remaining,
                                 checked.unused_allows);
    Status wrote = write_file_replacing(start / *options.html, *options.html, page);
    if (!wrote.ok()) return fail(err, wrote.error());
  }
  errno = 0;
  switch (options.format) {
    case OutputFormat::Text:
      write_report(out, remaining, fixed, options.allow, paint_for_stdout(), checked.unused_allows);
      break;
    case OutputFormat::Json:
      out << render_json(remaining, allowed.fixed_entries, options.allow, checked.unused_allows);
      break;
    case OutputFormat::Sarif:
      out << sarif::render(remaining, source_root);
      break;
    case OutputFormat::Github:
      out << github::render(remaining, fixed, options.allow, source_root);
      break;
    case OutputFormat::Dot:
      break;  // written above, before the lints ran
  }
  if (!flushed(out)) return write_failure(err);
  return remaining.empty() ? kExitClean : kExitFindings;
}

}  // namespace ordwell
