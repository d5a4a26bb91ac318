// The marine edition's standard layer list: the nautical layers the
// simplified details switch on, in order.
#include "chart/plot/pl_layer.h"

const PlStandardLayers plStandardLayers = {
    52, {13,  14,  16,  25,  26,  32,  33,  34,  48,  49,  50,  61,  62,  80,  82,  88,  89,  90,
         92,  93,  94,  96,  97,  98,  100, 101, 102, 117, 118, 124, 144, 145, 146, 148, 149, 150,
         176, 178, 181, 182, 37,  38,  168, 170, 157, 158, 136, 137, 138, 104, 105, 106}};
