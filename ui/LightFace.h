#pragma once
// The light face the windows' colours were chosen for.
//
// The forms fix the colours of many texts (red and green results, navy and blue captions, purple
// and dark red buttons, whole windows of black captions) and of some backgrounds (silver and
// light grey panels, the aqua About window), all picked against a light button face. A dark
// desktop palette darkens the face and lightens the texts that follow it, while the fixed ones
// stay: green on dark grey, light grey on silver, nothing readable. So where the desktop's
// palette is dark the program keeps to a light one, Qt's own, the face it has on a desktop that
// sets none; a light desktop palette is used as it comes.

class QPalette;

// True when the palette's texts are lighter than the face behind them.
bool IsDarkPalette(const QPalette& palette);

// Qt's light palette: a face of grey 239, black texts, white fields.
QPalette LightFacePalette();

// Takes the light palette now if the application's palette is dark, and again whenever the
// application's palette turns dark later (the desktop switched to a dark scheme during the run).
// Needs the application object; installing twice does nothing more.
void KeepLightFace();
