// SPDX-License-Identifier: MIT
// Waiting for one whole key: an extended key is read with its second code.
#pragma once

// The key's code; an extended key gives 256 + its extended code.
int readAnyKey();
