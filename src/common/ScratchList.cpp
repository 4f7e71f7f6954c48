/*
 * Defines the one shared work list the header declares; it starts empty.
 */
#include "common/ScratchList.h"

QStringList ScratchList;
