// The player's help document (zarvik.hlp), built from the engine's tables.
#pragma once

#include <string>

namespace zarvik::help {

// The whole document: one UTF-8 HTML page; each topic starts at <a name="context-N">.
std::string helpDocument();

}  // namespace zarvik::help
