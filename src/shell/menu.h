// SPDX-License-Identifier: MIT
// The main menu.
#pragma once

void runMainMenu();
