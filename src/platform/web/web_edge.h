// SPDX-License-Identifier: MIT
// The web edge: shows the in-memory screen in the page (WebAssembly build) and takes its keys and
// taps as the program's key codes. Key waits and pauses yield to the browser.
#pragma once

// Installs the web edge. The page's side lives in web/ (edge_library.js, page.js).
void useWebEdge();
