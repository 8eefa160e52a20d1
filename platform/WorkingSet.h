#pragma once
// Gives the heap memory the program no longer uses back to the system.
void TrimWorkingSet();
