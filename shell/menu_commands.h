// The menu command table: each command with the guard that refuses it during a game.
#pragma once

namespace zarvik {

// Runs the command of a menu item; an identifier without a command does nothing.
void runMenuCommand(int commandId);

}  // namespace zarvik
