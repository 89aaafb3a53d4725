// Decisions of the activity pages apart from their windows: which batching controls show, the
// default batch size, and the entries and control states of the entity-name mapping dialog.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

class ACTIVITY_NODE;
class MAP_ITEM;

// Batching codes: 0 None, 1 Batch, 2 Unbatch, 3 Rebatch.
struct BatchingView {
    bool beforeSize = false;   // edit 1023 with its label
    bool afterSize = false;    // edit 1024 with its label
    bool inputQueueNote = false;   // "(Requires an input queue)"
    bool outputQueueNote = false;  // "(Requires an output queue)"
    friend bool operator==(const BatchingView&, const BatchingView&) = default;
};
BatchingView BatchingRules(std::int32_t before, std::int32_t after);

// A side switched to Batch with an empty size gets "1"; true when the size was set.
bool DefaultBatchSize(std::int32_t code, CString& size);

// The mapping entries brought up to date with the activity's lines: one per connection (for a
// resource connection, one for the resource at its end, marked as reached via a resource), kept
// entries renamed by default, new ones appended, entries whose line is gone deleted. A line that
// cannot be resolved is skipped.
void RefreshMappingEntries(ACTIVITY_NODE& activity);

struct MappingControls {
    bool useMapping = false;  // "&Use Mapping" (1158)
    bool childName = false;   // "Child &Name:" (1001)
    friend bool operator==(const MappingControls&, const MappingControls&) = default;
};
MappingControls MappingControlStates(const MAP_ITEM& current);
