/*
 * Delegates to glibc's malloc_trim, asking for no slack at the heap top.
 */
#include "platform/WorkingSet.h"
#include <malloc.h>

void TrimWorkingSet()
{
    malloc_trim(0);
}
