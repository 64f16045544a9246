/*
 * Turns script text into command calls: the first word of a line picks an entry in commands_, and
 * the rest of the line goes to that entry's function. runFile hands a file's text to runText,
 * which stops at the first command that returns false and puts the script name and line in front
 * of its message. nextArgument and unescape are stateless helpers with which commands take their
 * part of the line apart.
 */
#include "engine/harness/ScriptRunner.h"

#include "engine/harness/ScriptText.h"
#include "engine/harness/TestHarness.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace eb {

using namespace scripttext;

// The built-ins go in first, so a later addCommand under the same name takes their place.
ScriptRunner::ScriptRunner(TestHarness& harness, std::ostream& out) : harness_(harness), out_(out) {
  addFlowCommands();
  addTimeCommands();
  addInputCommands();
  addExpectations();
  addStoreCommands();
}

void ScriptRunner::addCommand(const std::string& name, Command command, std::string usage) {
  commands_[name] = Entry{std::move(command), std::move(usage)};
}

bool ScriptRunner::nextArgument(std::string_view& args, std::string& argument) {
  args = trim(args);
  argument.clear();
  if (args.empty()) return false;
  if (args.front() != '"') {
    std::size_t end = args.find_first_of(" \t");
    argument = std::string(args.substr(0, end));
    args = end == std::string_view::npos ? std::string_view{} : args.substr(end);
    return true;
  }
  // Starts past the opening quote. A backslash takes the next character as it stands, so \" gives
  // a quote, and \n gives a plain n here, unlike in unescape.
  for (std::size_t i = 1; i < args.size(); ++i) {
    char c = args[i];
    if (c == '\\' && i + 1 < args.size()) {
      argument += args[++i];
    } else if (c == '"') {
      args = args.substr(i + 1);
      return true;
    } else {
      argument += c;
    }
  }
  return false;  // no closing quote
}

std::string ScriptRunner::unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      char n = text[++i];
      // Any other escaped character stands for itself; a single backslash at the very end is kept.
      out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    } else {
      out += c;
    }
  }
  return out;
}

int ScriptRunner::runFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error_ = path + ": cannot read the script";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return runText(text.str(), path);
}

int ScriptRunner::runText(std::string_view script, const std::string& name) {
  error_.clear();
  line_ = 0;
  std::size_t pos = 0;
  // With pos equal to the size, one last empty line is read and skipped; pos then passes the size
  // and the loop ends.
  while (pos <= script.size()) {
    std::size_t end = script.find('\n', pos);
    if (end == std::string_view::npos) end = script.size();
    std::string_view lineText = trim(script.substr(pos, end - pos));
    pos = end + 1;
    // Counted before the skip, so blank and comment lines keep the numbers in step with the file.
    ++line_;
    if (lineText.empty() || lineText.front() == '#') continue;
    std::string message;
    if (runCommand(lineText, message)) continue;
    error_ = name + ":" + std::to_string(line_) + ": " + message;
    return 1;
  }
  return 0;
}

bool ScriptRunner::runCommand(std::string_view lineText, std::string& message) {
  std::size_t gap = lineText.find_first_of(" \t");
  std::string command(lineText.substr(0, gap));
  std::string_view args = gap == std::string_view::npos ? std::string_view{} : trim(lineText.substr(gap));
  auto it = commands_.find(command);
  if (it == commands_.end()) {
    message = "unknown command " + shown(command) + "; commands:";
    for (const auto& [n, entry] : commands_) message += "\n  " + entry.usage;
    return false;
  }
  if (it->second.command(*this, args, message)) return true;
  if (message.empty()) message = command + " failed";
  return false;
}

}  // namespace eb
