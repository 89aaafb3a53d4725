#include "modelgen/model/record_blocks.h"

#include "modelgen/model/model_file.h"

void WriteCounterBlock(MODEL_FILE& file, const LPOINT& first, const LPOINT& second, std::uint8_t flag) {
    file.WriteShort(4);
    file.WriteLogFont(StandardFont());
    file.WriteLong(0);
    file.WriteShort(5);
    file.WriteLong(0x00FFFFFF);
    file.WriteLong(0x00FFFFFF);
    file.WriteByte(1);
    file.WriteByte(2);
    file.WritePoint(first);
    file.WritePoint(second);
    file.WriteByte(flag);
    file.WriteShort(0);
}
