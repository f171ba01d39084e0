#pragma once

namespace quirnel {

// Connects every command of the program to the main window's menus, load and shutdown.
void installCommands();

}  // namespace quirnel
