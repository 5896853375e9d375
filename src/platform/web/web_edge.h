// SPDX-License-Identifier: MIT
// The web edge: shows the in-memory screen in the page (WebAssembly build) and takes its keys and
// taps as the program's key codes. Key waits and pauses yield to the browser.
#pragma once

#include <string_view>

// Installs the web edge. The page's side lives in web/ (edge_library.js, page.js).
void useWebEdge();

// The page's import button puts the picked file here and asks the program, at its next key wait,
// to run the importer; the importer tells the page what it did (code page 437 text).
inline constexpr const char* webImportPath = "/tmp/kmoduli-import.txt";
// The importer is given the context (the program's history record) back.
void setWebImporter(void (*importer)(void* context), void* context);
void tellPageImported(bool imported, std::string_view report);
