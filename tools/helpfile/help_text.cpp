// Puts the help topics together into one document, contents first.
#include "tools/helpfile/help_text.h"

#include "tools/helpfile/html.h"
#include "tools/helpfile/topics.h"

namespace zarvik::help {

// The 192 is fixed text, not computed: 6 variations x 8 coin values x 2 x 2 for the two switches.
// Adding a variation or a coin value means changing it by hand.
std::string contentsBody() {
    std::string out =
        "<p>Zarvik is a video poker game. You bet one to five coins, are dealt five cards, throw away the "
        "cards you do not want, draw new ones in their place, and the machine pays you by the rank of your "
        "final hand.</p>\n"
        "<p>There are 192 machines: six variations of the game, eight coin values from 5 cents to 100 "
        "dollars, and two switches, Double up and Progressive. Every machine keeps its own statistics, "
        "credits and progressive meter.</p>\n"
        "<h2>Contents</h2>\n<ul>\n";
    for (const Topic& topic : topics) {
        if (topic.context != ContentsTopic) out += "<li>" + link(topic.context, topic.title) + "</li>\n";
    }
    return out + "</ul>\n";
}

// Walks the same topics table as the contents list, so each link there meets an anchor with the
// same context number here.
std::string helpDocument() {
    std::string out =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n"
        "<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
        "<title>Zarvik Help</title>\n"
        "</head>\n<body>\n";
    for (const Topic& topic : topics) {
        out += "\n" + anchor(topic.context) + "\n";
        // The title is plain text and is escaped; the body below is ready markup and goes in as it
        // is. The parentheses matter, since + binds tighter than the conditional operator.
        out += (topic.context == ContentsTopic ? "<h1>" : "<h2>") + escape(topic.title) +
               (topic.context == ContentsTopic ? "</h1>\n" : "</h2>\n");
        out += topic.body();
        if (topic.context != ContentsTopic) out += "<p>" + link(ContentsTopic, "Back to the contents") + "</p>\n";
    }
    return out + "\n</body>\n</html>\n";
}

}  // namespace zarvik::help
