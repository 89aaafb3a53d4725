// Up: the chart does not link the translator.
#include "chart/planted_down.h"
#include "modelgen/translate/generate_model.h"
