// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/command_line.h"

#include <glib.h>

#include <charconv>
#include <memory>
#include <string_view>

#include "corpus/reference_tables.h"
#include "velmora_version.h"

namespace velmora {
namespace {

// Turns the arguments into one request: open, perhaps at a place, show the help, show the version,
// or refuse with a one-line reason. GLib takes out the options, and what remains is read here as
// at most one SURAH:AYAH. Numbers are checked for form first and for range second, so a place that
// is returned exists in the Mushaf. The parser and the help text share one option table, which
// keeps the two in step.
constexpr int kPages = 604;

struct OptionContextFree {
    void operator()(GOptionContext* context) const { g_option_context_free(context); }
};
using OptionContext = std::unique_ptr<GOptionContext, OptionContextFree>;

// What the options are parsed into; GLib writes through the entries' pointers.
struct Parsed {
    // gboolean and not bool, because GLib writes a whole gint through the pointer.
    gboolean help = FALSE;
    gboolean version = FALSE;
    // Allocated by GLib when --page is given, hence the g_free in the destructor.
    gchar* page = nullptr;
    ~Parsed() { g_free(page); }
};

// With null the context serves only to print the help and must not be parsed with, as its entries
// have nowhere to write. The local table may go out of scope, since GLib copies the entries.
OptionContext MakeContext(Parsed* parsed) {
    const GOptionEntry entries[] = {
        {"help", 'h', 0, G_OPTION_ARG_NONE, parsed ? &parsed->help : nullptr, "Show this help and exit",
         nullptr},
        {"version", 0, 0, G_OPTION_ARG_NONE, parsed ? &parsed->version : nullptr,
         "Show the name and version and exit", nullptr},
        {"page", 0, 0, G_OPTION_ARG_STRING, parsed ? &parsed->page : nullptr,
         "Open at the first ayah of page PAGE (1 to 604)", "PAGE"},
        {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
    };
    OptionContext context(g_option_context_new("[SURAH:AYAH]"));
    g_option_context_set_summary(context.get(),
                                 "Reads the Quran as a printed Mushaf and plays its recitations.\n"
                                 "SURAH:AYAH opens at that ayah (2:255, for example), in place of the\n"
                                 "remembered one. When Velmora already runs, its window comes to the\n"
                                 "front and goes there.");
    // The help is printed by the program, which must not be ended from here.
    g_option_context_set_help_enabled(context.get(), FALSE);
    g_option_context_add_main_entries(context.get(), entries, nullptr);
    return context;
}

// Accepts the text only if all of it is one number: "255" gives 255, while "", "2x", "+5" and a
// number too large for int give none. "-3" passes as -3 and is left to the callers' range checks.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

CommandLine Refused(std::string problem) {
    return {CommandLine::Action::Refuse, std::nullopt, std::move(problem)};
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    Parsed parsed;
    const OptionContext context = MakeContext(&parsed);
    std::vector<gchar*> argv;
    // GLib treats the first element as the program's name and does not parse it, so one has to
    // stand there.
    std::string program = "velmora";
    argv.push_back(program.data());
    // GLib wants writable strings. argv points into these copies, so the vector must neither
    // change nor go away while args is read.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The closing null is not counted as an argument.
    int argc = static_cast<int>(argv.size()) - 1;
    gchar** args = argv.data();
    GError* error = nullptr;
    // On success GLib has removed the options it knew from args and lowered argc to match, so the
    // loop below meets only the rest.
    if (!g_option_context_parse(context.get(), &argc, &args, &error)) {
        std::string problem = error->message;
        g_error_free(error);
        return Refused(problem);
    }
    // Help wins over version, and both over any place, so "--help 1:1 2:2" still shows the help.
    if (parsed.help) return {CommandLine::Action::Help, std::nullopt, {}};
    if (parsed.version) return {CommandLine::Action::Version, std::nullopt, {}};

    std::vector<std::string_view> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = args[i];
        // "--" ends the options and is left in place by GLib.
        if (argument != "--") rest.push_back(argument);
    }
    if (rest.size() > 1)
        return Refused("Only one place can be opened: " + std::string(rest[1]) + " is too many");

    CommandLine line;
    if (parsed.page != nullptr) {
        if (!rest.empty()) return Refused("Give either a page or an ayah, not both");
        // The bounds also stand as plain text in the message below and in the option's
        // description, and have to change together with kPages.
        const std::optional<int> page = WholeNumber(parsed.page);
        if (!page || *page < 1 || *page > kPages)
            return Refused("No page " + std::string(parsed.page) + ": the pages are 1 to 604");
        line.place = StartPlace{0, 0, *page};
        return line;
    }
    if (rest.empty()) return line;
    const std::string_view place = rest.front();
    // The first colon divides the place: "2:255" gives "2" and "255". With "2:3:4" the second part
    // is "3:4", which is no whole number and is refused.
    const size_t colon = place.find(':');
    if (colon == std::string_view::npos)
        return Refused("Not an ayah: " + std::string(place) + " (write the surah and the ayah as 2:255)");
    const std::optional<int> surah = WholeNumber(place.substr(0, colon));
    const std::optional<int> ayah = WholeNumber(place.substr(colon + 1));
    if (!surah || !ayah)
        return Refused("Not an ayah: " + std::string(place) + " (write the surah and the ayah as 2:255)");
    if (*surah < 1 || *surah > kSurahCount)
        return Refused("No surah " + std::to_string(*surah) + ": the surahs are 1 to 114");
    // Looked up only after the surah has passed its range check.
    const int count = SurahAyahCountOf(*surah);
    if (*ayah < 1 || *ayah > count) {
        return Refused("Surah " + std::to_string(*surah) + " has no ayah " + std::to_string(*ayah) +
                       ": it has " + std::to_string(count));
    }
    line.place = StartPlace{*surah, *ayah, 0};
    return line;
}

std::string CommandLineHelp() {
    // The usage names the program as its command line did, or by its name.
    if (g_get_prgname() == nullptr) g_set_prgname("velmora");
    const OptionContext context = MakeContext(nullptr);
    // The string is newly allocated for the caller, so it is copied and then freed.
    gchar* help = g_option_context_get_help(context.get(), TRUE, nullptr);
    std::string text = help;
    g_free(help);
    return text;
}

std::string VersionText() {
    return VELMORA_NAME_AND_VERSION;
}

}  // namespace velmora
