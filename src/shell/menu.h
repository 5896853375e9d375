// The main menu.
#pragma once

void runMainMenu();
