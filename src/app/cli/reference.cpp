#include "app/cli/reference.h"

#include <sstream>

#include "app/cli/arguments.h"
#include "app/cli/definition.h"
#include "app/version.h"

namespace tarvo::cli {
namespace {

// roff: a leading dot or quote would be a request, a backslash an escape,
// and a hyphen in an option name must not be a typographic dash.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

std::string optionValueName(const CLI::Option& o) {
    const std::string type = o.get_type_name();
    const auto colon = type.rfind(':');
    return colon == std::string::npos ? type : type.substr(colon + 1);
}

std::string synopsis(const CLI::App& command) {
    std::string line = "tarvo " + command.get_name();
    for (const CLI::Option* o : command.get_options()) {
        if (o == command.get_help_ptr()) continue;
        if (o->nonpositional()) {
            const std::string value = optionValueName(*o);
            line += " [--" + o->get_lnames().front() + (value.empty() ? "]" : " " + value + "]");
        } else {
            line += o->get_required() ? " " + o->get_name() : " [" + o->get_name() + "]";
        }
    }
    return line;
}

std::vector<std::string> positionWords() {
    std::vector<std::string> words;
    for (SnapPosition p : SnapPosition::allCases) words.push_back(kebabName(p));
    return words;
}

std::string joined(const std::vector<std::string>& words, const char* separator) {
    std::string s;
    for (const auto& w : words) s += (s.empty() ? "" : separator) + w;
    return s;
}

// Every option name of a command, long and short.
std::vector<std::string> optionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* o : command.get_options()) {
        if (!o->nonpositional()) continue;
        for (const auto& s : o->get_snames()) names.push_back("-" + s);
        for (const auto& l : o->get_lnames()) names.push_back("--" + l);
    }
    return names;
}

}  // namespace

std::string manPage() {
    Parsed parsed;
    const auto app = makeDefinition(parsed);
    std::ostringstream m;
    m << ".\\\" Made by tarvo-cli-reference from src/app/cli/definition.cpp; do not edit.\n"
      << ".TH TARVO 1 \"\" \"tarvo " << tarvo::version << "\" \"User Commands\"\n"
      << ".SH NAME\ntarvo \\- arrange windows on the X11 desktop\n"
      << ".SH SYNOPSIS\n";
    for (const CLI::App* command : commandsOf(*app)) {
        m << ".B " << roff(synopsis(*command)) << "\n.br\n";
    }
    m << ".B tarvo \\-\\-help | \\-\\-version\n"
      << ".SH DESCRIPTION\n"
      << roff(programSummary) << "\n"
      << ".PP\nCoordinates are the root window's, in pixels, as xdotool and wmctrl use them.\n"
      << ".SH COMMANDS\n";
    for (const CLI::App* command : commandsOf(*app)) {
        m << ".SS " << roff(command->get_name()) << "\n"
          << roff(command->get_description()) << "\n";
        for (const CLI::Option* o : command->get_options()) {
            if (o == command->get_help_ptr()) continue;
            m << ".TP\n";
            if (o->nonpositional()) {
                std::string names;
                for (const auto& s : o->get_snames()) names += "\\fB\\-" + s + "\\fR, ";
                for (const auto& l : o->get_lnames()) names += "\\fB\\-\\-" + l + "\\fR";
                if (!optionValueName(*o).empty()) {
                    names += " \\fI" + roff(optionValueName(*o)) + "\\fR";
                }
                m << names << "\n";
            } else {
                m << "\\fI" << roff(o->get_name()) << "\\fR\n";
            }
            m << roff(o->get_description()) << "\n";
        }
    }
    m << ".SH OPTIONS\n.TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nPrint the help of tarvo, or of the "
         "command it follows, and exit.\n"
      << ".TP\n\\fB\\-\\-version\\fR\nPrint the version and exit.\n"
      << ".TP\n\\fB\\-\\-\\fR\nEnd the options: every word after it is an argument.\n"
      << ".SH EXIT STATUS\n"
      << roff(exitStatusText) << "\n"
      << ".SH SEE ALSO\n.BR wmctrl (1),\n.BR xdotool (1)\n";
    return m.str();
}

std::string bashCompletion() {
    Parsed parsed;
    const auto app = makeDefinition(parsed);
    std::vector<std::string> commands;
    for (const CLI::App* c : commandsOf(*app)) commands.push_back(c->get_name());
    std::ostringstream b;
    b << "# bash completion for tarvo. Made by tarvo-cli-reference from\n"
      << "# src/app/cli/definition.cpp; do not edit.\n"
      << "_tarvo() {\n"
      << "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      << "  local command=${COMP_WORDS[1]}\n"
      << "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
      << "    COMPREPLY=($(compgen -W '" << joined(commands, " ")
      << " --help -h --version' -- \"$cur\"))\n"
      << "    return\n  fi\n"
      << "  case $prev in\n    --window|-w) COMPREPLY=(); return ;;\n  esac\n"
      << "  case $command in\n";
    for (const CLI::App* c : commandsOf(*app)) {
        std::string words = joined(optionNames(*c), " ");
        const std::string name = c->get_name();
        if (name == "snap") words += " " + joined(positionWords(), " ");
        if (name == "throw") words += " left right";
        if (name == "help") words += " " + joined(commands, " ");
        b << "    " << name << ")";
        if (name == "replay") {
            b << " COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n";
        } else {
            b << " COMPREPLY=($(compgen -W '" << words << "' -- \"$cur\")) ;;\n";
        }
    }
    b << "  esac\n}\ncomplete -F _tarvo tarvo\n";
    return b.str();
}

std::string zshCompletion() {
    Parsed parsed;
    const auto app = makeDefinition(parsed);
    std::ostringstream z;
    z << "#compdef tarvo\n# zsh completion for tarvo. Made by tarvo-cli-reference from\n"
      << "# src/app/cli/definition.cpp; do not edit.\n"
      << "_tarvo() {\n  local -a commands\n  commands=(\n";
    for (const CLI::App* c : commandsOf(*app)) {
        std::string description = c->get_description();
        description = description.substr(0, description.find_first_of(",;("));
        for (char& ch : description) {
            if (ch == '\'' || ch == ':') ch = ' ';
        }
        z << "    '" << c->get_name() << ":" << description << "'\n";
    }
    z << "  )\n"
      << "  if (( CURRENT == 2 )); then\n"
      << "    _describe 'command' commands\n"
      << "    compadd -- --help -h --version\n"
      << "    return\n  fi\n"
      << "  local command=$words[2]\n"
      << "  shift words; (( CURRENT-- ))\n"
      << "  case $command in\n";
    for (const CLI::App* c : commandsOf(*app)) {
        const std::string name = c->get_name();
        z << "    " << name << ")\n      _arguments";
        for (const CLI::Option* o : c->get_options()) {
            if (!o->nonpositional()) continue;
            std::string description = o->get_description();
            description = description.substr(0, description.find('.'));
            for (char& ch : description) {
                if (ch == '\'' || ch == ':' || ch == '[' || ch == ']') ch = ' ';
            }
            const std::string value =
                optionValueName(*o).empty() ? "" : ":" + optionValueName(*o) + ":";
            for (const auto& s : o->get_snames())
                z << " \\\n        '-" << s << "[" << description << "]" << value << "'";
            for (const auto& l : o->get_lnames())
                z << " \\\n        '--" << l << "[" << description << "]" << value << "'";
        }
        if (name == "snap")
            z << " \\\n        '1:position:(" << joined(positionWords(), " ") << ")'";
        if (name == "throw") z << " \\\n        '1::direction:(left right)'";
        if (name == "replay") z << " \\\n        '1:scenario:_files'";
        if (name == "help") z << " \\\n        '1::command:(";
        if (name == "help") {
            std::vector<std::string> commands;
            for (const CLI::App* other : commandsOf(*app)) commands.push_back(other->get_name());
            z << joined(commands, " ") << ")'";
        }
        z << "\n      ;;\n";
    }
    z << "  esac\n}\n_tarvo \"$@\"\n";
    return z.str();
}

}  // namespace tarvo::cli
