#pragma once

// What a lookup in the reference table yields: strength by mass (percent) and density (g/ml)
// at a strength by volume.
struct ReferenceRow {
    double P_MAS;
    double PL;
};
