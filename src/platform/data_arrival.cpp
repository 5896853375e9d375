// SPDX-License-Identifier: MIT
#include "platform/data_arrival.h"

DataArrivalEdge g_dataArrivalEdge;
