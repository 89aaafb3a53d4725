// Up inside one area: the model lies below the graphics.
#  include "modelgen/graphics/emf_records.h"
