/*
 * Writes a view's record: its name, then position and size as four longs.
 */
#include "modelgen/model/qv_view.h"

#include "modelgen/model/model_file.h"

void QV_VIEW::Write(MODEL_FILE& file) const {
    file.WriteString(name);
    file.WriteLong(x);
    file.WriteLong(y);
    file.WriteLong(width);
    file.WriteLong(height);
}
