#pragma once

// Marks a core text that the window shows in the interface language. The
// core (and so the converter) uses the English text as it stands;
// translations/refresh takes the marked texts into the window's catalogues,
// where the window looks them up under `context`.
#define GHS_TRANSLATE_NOOP(context, text) text
