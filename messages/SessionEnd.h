#pragma once
// The desktop is ending the program (a logout, a plain kill): from then on nothing may wait
// for an answer, and what is not saved stays where it is kept until the next start offers it.

void SetSessionEnding(bool ending = true);
bool SessionEnding();
