// The ski edition's standard layer list (alone in this file, so that another
// edition's list takes its place at the link).
#include "chart/plot/pl_layer.h"

const PlStandardLayers plStandardLayers = {
    43, {16, 60, 80, 84, 112, 124, 132, 148, 164, 172, 188, 184, 9,  25,  61,  85,  117, 121, 149, 165, 173, 181,
         185, 10, 26, 58, 62, 82, 86, 150, 166, 174, 182, 186, 190, 169, 197, 56, 116, 120, 196, 192, 113}};
