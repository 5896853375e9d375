// SPDX-License-Identifier: MIT
#include "platform/browser_storage.h"

BrowserStorageEdge g_browserStorageEdge;
