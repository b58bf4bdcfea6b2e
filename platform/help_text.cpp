// The bounds of a help file that the viewer lays out, checked before any layout begins.
#include "platform/help_text.h"

#include <algorithm>

#include "platform/text_file.h"

namespace zarvik::platform {

// Reads a help file into memory and hands its text on only when it keeps within bounds on size, on
// the length of a run without breaks and on the nesting of tables. The reader collects the bytes
// and passes them to the checker, which tries the cheapest test first and reports the first bound
// broken. That result travels back with the text, and a separate function turns it into a message
// for the player. No state is kept between calls.
bool isHelpBreak(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

namespace {

// Only the text is folded to lower case, so `tag` must be given in lower case. `at` must not lie
// past the end of the text, or the unsigned subtraction wraps round.
bool startsWithTag(std::string_view text, std::size_t at, std::string_view tag) {
    if (text.size() - at < tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        const char c = text[at + i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != tag[i]) return false;
    }
    // "<tables" or "<tablet" is no table.
    const std::size_t after = at + tag.size();
    return after == text.size() || !((text[after] >= 'a' && text[after] <= 'z') || (text[after] >= 'A' && text[after] <= 'Z'));
}

}  // namespace

// A closing tag without an opening one is ignored, so the depth never wraps below 0. For
// "<table><table></table><table></table></table>" the depth runs 1, 2, 1, 2, 1, 0 and the result
// is 2.
std::size_t tableNesting(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (startsWithTag(text, at, "<table")) {
            deepest = std::max(deepest, ++depth);
        } else if (startsWithTag(text, at, "</table") && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

HelpProblem checkHelpText(std::string_view text) {
    if (text.size() > helpMostBytes) return HelpProblem::TooLarge;
    std::size_t run = 0;
    for (const char c : text) {
        // Markup counts towards a run as well; a run of exactly helpLongestRun characters still
        // passes.
        run = isHelpBreak(c) ? 0 : run + 1;
        if (run > helpLongestRun) return HelpProblem::RunTooLong;
    }
    if (tableNesting(text) > helpDeepestTables) return HelpProblem::TablesTooDeep;
    return HelpProblem::None;
}

HelpFileRead readHelpFile(const std::filesystem::path& path) {
    HelpFileRead read;
    const FileForReading file(path, Links::Follow);  // an installed game links its help file in
    if (file.status() != FileReadStatus::Read) return read;
    if (file.size() > helpMostBytes) {
        read.problem = HelpProblem::TooLarge;
        return read;
    }
    // One byte more than the bounds allow shows a file that grew since its size was taken.
    std::string bytes(static_cast<std::size_t>(helpMostBytes) + 1, '\0');
    std::size_t length = 0;
    // A read may bring fewer bytes than asked for, so reading goes on until the end of the file or
    // a full buffer.
    while (length < bytes.size()) {
        const auto n = file.readUpTo(length, std::span<char>(bytes.data() + length, bytes.size() - length));
        if (!n) return read;
        if (*n == 0) break;
        length += *n;
    }
    // Cuts off the unused zero bytes, which would otherwise count as one long run.
    bytes.resize(length);
    read.problem = checkHelpText(bytes);
    if (read.problem == HelpProblem::None) read.text = std::move(bytes);
    return read;
}

std::string helpProblemText(HelpProblem problem, std::string_view fileName) {
    const std::string name(fileName);
    switch (problem) {
        case HelpProblem::None: return {};
        case HelpProblem::CannotRead: return "Cannot open the help file " + name + ".";
        case HelpProblem::TooLarge:
            return "The help file " + name + " is too large to show: it may hold at most " +
                   std::to_string(helpMostBytes / 1024) + " KB.";
        case HelpProblem::RunTooLong:
            return "The help file " + name + " cannot be shown: it has a run of more than " +
                   std::to_string(helpLongestRun) + " characters without a space or a line break.";
        case HelpProblem::TablesTooDeep:
            return "The help file " + name + " cannot be shown: it nests tables more than " +
                   std::to_string(helpDeepestTables) + " deep.";
    }
    return {};
}

}  // namespace zarvik::platform
