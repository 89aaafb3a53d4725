#include "chart/write_visitor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_file_error.h"
#include "chart/chart_file_format.h"
#include "chart/chart_items.h"
#include "chart/conn_symbols.h"
#include "chart/symbol_kinds.h"
#include "chart/entity_node_graphic.h"
#include "chart/general_options.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "foundation/byte_order.h"
#include "foundation/geometry.h"
#include "foundation/time_values.h"
#include "platform/services/app_services.h"
#include "platform/safe_file_writer.h"

using namespace chart_file;

namespace {

// The least a stored element can take, for checking counts before reading the elements.
constexpr std::size_t kMinSymbolBytes = 2 + 2 + 4 * 3 + 4 * 2;  // tag, version, id, kind, names
constexpr std::size_t kMinRecordBytes = 2;                      // a version word
constexpr std::size_t kMinSchedItemBytes = 4 * 3 + 8 + 4;
constexpr std::size_t kMinDailyItemBytes = 4 + 8 + 8;
constexpr std::size_t kMinScenValueBytes = 4;

// A save walks thousands of symbols that are mostly out of the processor's cache, so each field
// waits for memory; asking for the first lines of a symbol a few ahead while this one is written
// hides much of that wait (a fifth of a save's processor time for 10,000 symbols).
constexpr std::uint32_t kPrefetchAhead = 3;
constexpr int kPrefetchLines = 6;

void Prefetch(const SYMBOL* symbol) {
    const char* at = reinterpret_cast<const char*>(symbol);
    for (int line = 0; line < kPrefetchLines; ++line) __builtin_prefetch(at + 64 * line);
}

bool IsSymbolCategory(std::int32_t code) {
    switch (code) {
        case SC_NODE:
        case SC_ARRIVAL:
        case SC_ROUTE:
        case SC_RESOURCE_CONN:
        case SC_ORDER_SIG:
        case SC_UNKNOWN_CONN: return true;
        default: return false;
    }
}

}  // namespace

WRITE_VISITOR::WRITE_VISITOR(const char* fileName, int writingFlag) : writing(writingFlag != 0), path(fileName) {
    if (writing) file = std::make_unique<ChartRecordFraming>();
}

WRITE_VISITOR::~WRITE_VISITOR() = default;

void WRITE_VISITOR::Commit() {
    if (!writing || !file) return;
    tv::SafeFileWriter target(path, static_cast<std::int64_t>(file->GetWrittenSize()));
    target.Write(file->GetWritten(), static_cast<std::uint32_t>(file->GetWrittenSize()));
    target.Commit();
}

const std::vector<std::uint8_t>& WRITE_VISITOR::GetImage() const {
    static const std::vector<std::uint8_t> none;
    return file ? file->GetImage() : none;
}

void WRITE_VISITOR::NoFile() const {
    IOEXCEPTION error(openProblem.IsEmpty() ? "the file could not be opened" : openProblem.c_str());
    error.SetFileName(path);
    throw error;
}

// ---- primitives ----

std::uint32_t WRITE_VISITOR::Read32() { return File().Get32(); }

std::uint16_t WRITE_VISITOR::Read16() { return File().Get16(); }

std::uint8_t WRITE_VISITOR::Read8() { return File().Get8(); }

void WRITE_VISITOR::ReadString(CString& field) {
    ChartRecordFraming& f = File();
    const std::uint32_t length = f.Get32();
    if (length > 0x7FFFFFFFu) f.Fail("a string is longer than any text can be");
    const std::uint8_t* text = f.GetBytes(length, "a string");
    // Texts are C strings everywhere else: a stored NUL ends the text, so what is read is what
    // the rest of the program sees and writes back.
    const void* nul = std::memchr(text, 0, length);
    const std::size_t used = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - text) : length;
    field = CString(reinterpret_cast<const char*>(text), static_cast<int>(used));
}

void WRITE_VISITOR::TimeUnit(TIME_UNIT& field) {
    String(field.value);
    Long(field.unit);
    if (!writing) field.ValidateUnit();
}

void WRITE_VISITOR::RunTime(RUN_TIME& field) {
    String(field.value);
    Code(field.unit, RUN_TIME::MIN, RUN_TIME::DAY, RUN_TIME::HR);
}

void WRITE_VISITOR::TimeAmPm(TIME_AMPM& field) {
    String(field.text);
    // A flag other than morning or afternoon keeps the field's value (a new item's default).
    Code(field.afternoon, 0, 1, field.afternoon);
}

void WRITE_VISITOR::Point(LPOINT& field) {
    Long(field.x);
    Long(field.y);
}

void WRITE_VISITOR::PointList(PLIST<LPOINT>& list) {
    if (writing) {
        const std::uint32_t points = list.GetCount();
        std::uint8_t* at = file->PutRoom(4 + std::size_t{8} * points);
        ChartRecordFraming::Store32(at, points);
        for (std::uint32_t i = 0; i < points; ++i) {
            const LPOINT& point = *list.GetAt(i);
            ChartRecordFraming::Store32(at + 4 + 8 * std::size_t{i}, static_cast<std::uint32_t>(point.x));
            ChartRecordFraming::Store32(at + 8 + 8 * std::size_t{i}, static_cast<std::uint32_t>(point.y));
        }
        return;
    }
    std::uint32_t count = 0;
    Count(count, 8, "points");
    for (std::uint32_t i = 0; i < count; ++i) {
        if (writing) {
            Point(*list.GetAt(i));
        } else {
            LPOINT point;
            Point(point);
            list.Add(new LPOINT(point));
        }
    }
}

void WRITE_VISITOR::RectBlock(LRECT& field) {
    if (writing) {
        const std::uint32_t words[7] = {kRectReserved[0],
                                        kRectReserved[1],
                                        static_cast<std::uint32_t>(field.first.x),
                                        static_cast<std::uint32_t>(field.first.y),
                                        kRectReserved[2],
                                        static_cast<std::uint32_t>(field.second.x),
                                        static_cast<std::uint32_t>(field.second.y)};
        std::uint8_t* at = file->PutRoom(sizeof words);
        for (std::size_t i = 0; i < 7; ++i) ChartRecordFraming::Store32(at + 4 * i, words[i]);
        return;
    }
    std::uint32_t reserved[3] = {kRectReserved[0], kRectReserved[1], kRectReserved[2]};
    Long(reserved[0]);
    Long(reserved[1]);
    Long(field.first.x);
    Long(field.first.y);
    Long(reserved[2]);
    Long(field.second.x);
    Long(field.second.y);
}

void WRITE_VISITOR::GlobalBlock(EntityNodeGraphic& graphic) {
    ChartRecordFraming& f = File();
    if (writing) {
        // Only the picture's own bytes: nothing uninitialised reaches the file.
        const std::vector<std::uint8_t>& bits = graphic.GetBits();
        f.Put32(static_cast<std::uint32_t>(bits.size()));
        f.PutBytes(bits.data(), bits.size());
        return;
    }
    const std::uint32_t size = f.Get32();
    const std::uint8_t* bits = f.GetBytes(size, "a picture block");
    graphic.SetBits(std::vector<std::uint8_t>(bits, bits + size));
}

void WRITE_VISITOR::Count(std::uint32_t& count, std::size_t elementBytes, const char* what) {
    Long(count);
    if (!writing) File().RequireElements(count, elementBytes, what);
}

std::uint16_t WRITE_VISITOR::SerializeVersion(std::uint16_t current) {
    version = current;
    Short(version);
    return version;
}

void WRITE_VISITOR::WriteTypeTag(std::uint16_t type) {
    if (!writing) return;
    typeTag = type;
    file->Put16(type);
}

std::uint16_t WRITE_VISITOR::ReadTypeTag() {
    typeTag = File().Get16();
    return typeTag;
}

template <class Fields>
void WRITE_VISITOR::Record(std::uint16_t current, std::uint16_t framedFrom, Fields&& fields) {
    if (writing) {
        // The version in effect is the current one, so the fields' version tests fold away, and
        // the record's start is kept here, as its nesting is that of these calls.
        version = current;
        if (current < framedFrom) {
            file->Put16(current);
            fields(current);
            return;
        }
        const std::size_t start = file->OpenWrittenRecord(current);
        fields(current);
        file->CloseWrittenRecord(start);
        return;
    }
    const std::uint16_t v = SerializeVersion(current);
    const bool framed = v >= framedFrom;
    if (framed) File().BeginRecord();
    fields(v);
    if (framed) File().EndRecord();
}

void WRITE_VISITOR::EmptyRecord(std::uint16_t current) {
    if (writing && current >= kFramedFrom) {
        version = current;
        file->PutEmptyRecord(current);
        return;
    }
    Record(current, kFramedFrom, [](std::uint16_t) {});
}

void WRITE_VISITOR::LinkList(SYMBOL& symbol) {
    if (writing) {
        const std::uint32_t links = symbol.links.GetCount();
        std::uint8_t* at = file->PutRoom(4 + std::size_t{4} * links);
        ChartRecordFraming::Store32(at, links);
        for (std::uint32_t i = 0; i < links; ++i)
            ChartRecordFraming::Store32(at + 4 + 4 * std::size_t{i}, symbol.links.GetAt(i));
        return;
    }
    std::uint32_t count = 0;
    Count(count, 4, "link ids");
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t id = writing ? symbol.links.GetAt(i) : 0;
        Long(id);
        if (writing) continue;
        if (symbol.links.Contains(id)) File().Fail("a link id appears twice in one symbol");
        symbol.links.Add(id);
    }
}

template <class Item, class List>
void WRITE_VISITOR::ItemList(List& list) {
    if (!writing && list.GetCount() != 0) list.DeleteAll();
    std::uint32_t count = writing ? list.GetCount() : 0;
    Count(count, kMinRecordBytes, "list items");
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!writing) list.Add(new Item);
        list.GetAt(i)->Accept(*this);
    }
}

// ---- chart record ----

int WRITE_VISITOR::VisitChart(CHART* target) {
    chart = target;
    ChartRecordFraming& f = File();
    if (writing) {
        f.Put32(kBannerLength);
        f.PutBytes(kBanner, kBannerLength);
    } else {
        const std::uint32_t length = f.Get32();
        if (length != kBannerLength) throw INVALIDVERSION();
        const std::uint8_t* banner = f.GetBytes(length, "the banner");
        if (std::memcmp(banner, kBanner, kBannerLength) != 0) throw INVALIDVERSION();
    }
    Record(kChartVersion, kFramedFrom, [&](std::uint16_t v) {
        if (v >= 1) {
            LPOINT origin = target->GetOrigin();
            LRECT extent = target->GetExtent();
            Point(origin);
            RectBlock(extent);
            if (!writing) {
                target->SetOrigin(origin);
                target->SetExtent(extent);
            }
        }
        CString storedPath = target->GetPath();
        String(storedPath);
        storedChartPath = storedPath;

        std::uint32_t count = writing ? target->GetSymbolCount() : 0;
        Count(count, kMinSymbolBytes, "symbols");
        AppServices& services = tv::Services();
        services.ProgressStep(static_cast<std::int32_t>(count));
        for (std::uint32_t i = 0; i < count; ++i) {
            services.ProgressStep();
            if (writing) {
                if (i + kPrefetchAhead < count) Prefetch(target->GetSymbol(i + kPrefetchAhead));
                target->GetSymbol(i)->Accept(*this);
            } else {
                target->AddSymbol(ReadSymbol());
            }
        }
        services.ProgressStep();
        target->options.Accept(*this);
    });
    return 0;
}

SYMBOL* WRITE_VISITOR::ReadSymbol() {
    const std::uint16_t tag = ReadTypeTag();
    std::unique_ptr<SYMBOL> symbol = NewSymbolOfType(tag, 0);
    if (!symbol) {
        CString problem;
        problem.Format("a symbol of the unknown kind %u", static_cast<unsigned>(tag));
        File().Fail(problem);
    }
    symbol->Accept(*this);
    return symbol.release();
}

// ---- symbols ----

int WRITE_VISITOR::VisitSymbol(SYMBOL* symbol) {
    WriteTypeTag(static_cast<std::uint16_t>(symbol->GetType()));
    Record(kSymbolVersion, kFramedFrom, [&](std::uint16_t v) {
        std::uint32_t id = symbol->GetId();
        Long(id);
        // The kind comes with the class the type tag chose; its stored copy is moved but not
        // taken. The category can differ from the class's own (a line given another family,
        // a shape that changed kind) and is kept, unless it is no category.
        std::int32_t category = symbol->GetCategory();
        std::int32_t type = symbol->GetType();
        Long(category);
        Long(type);
        if (!writing) {
            symbol->SetId(id);
            if (IsSymbolCategory(category)) symbol->SetCategory(static_cast<SYMBOL_CATEGORY>(category));
        }
        String(symbol->name);
        String(symbol->logic);
        if (v >= 1) LinkList(*symbol);
    });
    return 0;
}

int WRITE_VISITOR::VisitNode(NODE* node) {
    VisitSymbol(node);
    Record(kNodeVersion, kFramedFrom, [&](std::uint16_t v) {
        RectBlock(node->rect);
        if (v <= 2) LinkList(*node);
        if (v <= 1) LinkList(*node);
        if (v >= 1) Long(node->quantity);
        if (v >= 11) Long(node->quantityCopy);
    });
    return 0;
}

int WRITE_VISITOR::VisitLinkNode(LINK_NODE* node) {
    VisitNode(node);
    EmptyRecord(kLinkNodeVersion);
    return 0;
}

int WRITE_VISITOR::VisitEntityNode(ENTITY_NODE* node) {
    VisitNode(node);
    Record(kEntityNodeVersion, kFramedFrom, [&](std::uint16_t v) {
        Code(node->statistics, 0, 2, 1);
        String(node->initialCost);
        String(node->waitingCost);
        if (v >= 11) GlobalBlock(node->graphic);
        if (v >= 12) {
            EntityNodeGraphic& g = node->graphic;
            std::uint8_t hasInfo = g.HasPictureInfo() ? 1 : 0;
            std::int32_t mode = g.GetMappingMode(), x = g.GetXExtent(), y = g.GetYExtent();
            Byte(hasInfo);
            Long(mode);
            Long(x);
            Long(y);
            if (!writing && hasInfo) g.SetPictureInfo(mode, x, y);
        }
        if (v >= 13) {
            GLIB_INFO& info = node->glibInfo;
            Long(info.id);
            Long(info.count);
            Short(info.width);
            Short(info.height);
        }
    });
    return 0;
}

int WRITE_VISITOR::VisitResourceNode(RESOURCE_NODE* node) {
    VisitNode(node);
    Record(kResourceNodeVersion, kFramedFrom, [&](std::uint16_t) {
        String(node->quantity);
        String(node->percentage);
        String(node->hourlyCost);
        String(node->costPerUse);
        String(node->shiftFile);
        Long(node->interruptActivity);
        TimeUnit(node->timeBetween);
        TimeUnit(node->interruptionTime);
        Code(node->availType, 0, 1, 0);
    });
    return 0;
}

int WRITE_VISITOR::VisitActivityNode(ACTIVITY_NODE* node) {
    VisitNode(node);
    Record(kActivityNodeVersion, kFramedFrom, [&](std::uint16_t v) {
        String(node->text);
        String(node->PLACE_NODE::capacity);
        String(node->beforeBatchSize);
        if (v >= 2) String(node->afterBatchSize);
        String(node->activityCost);
        String(node->hourlyCost);
        String(node->shiftFile);
        String(node->inputQueueCap);
        String(node->outputQueueCap);
        Code(node->beforeActivity, 0, 3, 0);
        if (v >= 2) Code(node->afterActivity, 0, 3, 0);
        TimeUnit(node->activityTime);
        TimeUnit(node->maxWaitTime);
        // The activity time is stored twice; the second copy is the one kept.
        TimeUnit(node->activityTime);
        Long(node->hasInputQueue);
        Long(node->hasOutputQueue);
        Long(node->interruptActivity);
        String(node->subChart);
        String(node->mapName);
        Long(node->simulateSubChart);
        Long(node->animateSubChart);
        if (v >= 1) {
            ItemList<MAP_ITEM>(node->mapping);
            if (!writing) {
                for (std::uint32_t i = 0; i < node->mapping.GetCount(); ++i) node->mapping.GetAt(i)->owner = node;
            }
        }
        if (v >= 12) Long(node->statsOn);
    });
    return 0;
}

int WRITE_VISITOR::VisitStorageNode(STORAGE_NODE* node) {
    VisitNode(node);
    Record(kStorageNodeVersion, kFramedFrom, [&](std::uint16_t v) {
        String(node->capacity);
        Code(node->queueOrder, 0, 2, 0);
        if (v >= 11) Long(node->statsOn);
    });
    return 0;
}

// ---- connections ----

int WRITE_VISITOR::VisitConn(CONN* conn) {
    VisitSymbol(conn);
    Record(kConnVersion, kFramedFrom, [&](std::uint16_t v) {
        String(conn->parentName);
        Long(conn->sourceId);
        Long(conn->destId);
        if (v >= 1) PointList(conn->points);
    });
    return 0;
}

int WRITE_VISITOR::VisitUnknownConn(UNKNOWN_CONN* conn) {
    VisitConn(conn);
    EmptyRecord(kConnVersion);
    return 0;
}

int WRITE_VISITOR::VisitArrival(ARRIVAL* conn) {
    VisitConn(conn);
    EmptyRecord(kConnVersion);
    return 0;
}

int WRITE_VISITOR::VisitContArv(CONT_ARV* conn) {
    VisitArrival(conn);
    EmptyRecord(kConnVersion);
    return 0;
}

int WRITE_VISITOR::VisitPeriodicArv(PERIODIC_ARV* conn) {
    VisitArrival(conn);
    Record(kPeriodicArvVersion, kFramedFrom, [&](std::uint16_t v) {
        TimeUnit(conn->repeatEvery);
        String(conn->qtyPerArrival);
        if (v >= 11) TimeUnit(conn->firstTime);
    });
    return 0;
}

int WRITE_VISITOR::VisitOrderedArv(ORDERED_ARV* conn) {
    VisitArrival(conn);
    Record(kConnVersion, kFramedFrom, [&](std::uint16_t) { TimeUnit(conn->leadTime); });
    return 0;
}

int WRITE_VISITOR::VisitSchedArv(SCHED_ARV* conn) {
    VisitArrival(conn);
    Record(kConnVersion, kFramedFrom, [&](std::uint16_t) {
        std::uint32_t count = writing ? conn->schedule.GetCount() : 0;
        Count(count, kMinSchedItemBytes, "schedule items");
        for (std::uint32_t i = 0; i < count; ++i) {
            SCHED_ITEM read;
            SCHED_ITEM& item = writing ? *conn->schedule.GetAt(i) : read;
            String(item.quantity);
            String(item.week);
            String(item.logic);
            TimeAmPm(item.time);
            Code(item.weekday, 0, 6, 0);
            if (!writing) conn->schedule.Add(new SCHED_ITEM(read));
        }
    });
    return 0;
}

int WRITE_VISITOR::VisitDailyArv(DAILY_ARV* conn) {
    VisitArrival(conn);
    Record(kConnVersion, kFramedFrom, [&](std::uint16_t) {
        for (auto& day : conn->pattern) {
            std::uint32_t count = writing ? day.GetCount() : 0;
            Count(count, kMinDailyItemBytes, "daily arrival items");
            for (std::uint32_t i = 0; i < count; ++i) {
                DAILY_ITEM read;
                DAILY_ITEM& item = writing ? *day.GetAt(i) : read;
                String(item.quantity);
                TimeAmPm(item.from);
                TimeAmPm(item.to);
                if (!writing) day.Add(new DAILY_ITEM(read));
            }
        }
    });
    return 0;
}

int WRITE_VISITOR::VisitRoute(ROUTE* conn) {
    VisitConn(conn);
    Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) {
        TimeUnit(conn->moveTime);
        String(conn->quantity);
        String(conn->newName);
        String(conn->costPerMove);
        Code(conn->beforeAfter, 0, 1, 0);
    });
    return 0;
}

int WRITE_VISITOR::VisitPercentRtg(PERCENT_RTG* conn) {
    VisitRoute(conn);
    Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) { String(conn->percentage); });
    return 0;
}

int WRITE_VISITOR::VisitCreateRtg(CREATE_RTG* conn) {
    VisitRoute(conn);
    Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) { Long(conn->reunite); });
    return 0;
}

int WRITE_VISITOR::VisitAttachRtg(ATTACH_RTG* conn) {
    VisitRoute(conn);
    Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) { Code(conn->attachTo, 0, 1, 1); });
    return 0;
}

int WRITE_VISITOR::VisitDetachRtg(DETACH_RTG* conn) {
    VisitRoute(conn);
    Record(kRouteVersion, kFramedFrom, [&](std::uint16_t v) {
        if (v >= 1) String(conn->condition);
    });
    return 0;
}

int WRITE_VISITOR::VisitMergeRtg(MERGE_RTG* conn) {
    VisitRoute(conn);
    EmptyRecord(kRouteVersion);
    return 0;
}

int WRITE_VISITOR::VisitConditionalRtg(CONDITIONAL_RTG* conn) {
    VisitRoute(conn);
    Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) { String(conn->condition); });
    return 0;
}

int WRITE_VISITOR::VisitPickupRtg(PICKUP_RTG* conn) {
    VisitRoute(conn);
    Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) { Code(conn->pickup, 0, 1, 1); });
    return 0;
}

int WRITE_VISITOR::VisitOrderedRtg(ORDERED_RTG* conn) {
    VisitRoute(conn);
    EmptyRecord(kRouteVersion);
    return 0;
}

int WRITE_VISITOR::VisitAlternateRtg(ALTERNATE_RTG* conn) {
    VisitRoute(conn);
    EmptyRecord(kRouteVersion);
    return 0;
}

int WRITE_VISITOR::VisitRenegeRtg(RENEGE_RTG* conn) {
    VisitRoute(conn);
    Record(kRouteVersion, kFramedFrom, [&](std::uint16_t) { TimeUnit(conn->renegeAfter); });
    return 0;
}

int WRITE_VISITOR::VisitElseRtg(ELSE_RTG* conn) {
    VisitRoute(conn);
    EmptyRecord(kRouteVersion);
    return 0;
}

int WRITE_VISITOR::VisitResourceConn(RESOURCE_CONN* conn) {
    VisitConn(conn);
    Record(kResourceConnVersion, kFramedFrom, [&](std::uint16_t) {
        String(conn->quantity);
        String(conn->priority);
        Long(conn->useAsAlternate);
        Long(conn->respondImmediately);
    });
    return 0;
}

int WRITE_VISITOR::VisitGetFreeRes(GET_FREE_RES* conn) {
    VisitResourceConn(conn);
    EmptyRecord(kResourceConnVersion);
    return 0;
}

int WRITE_VISITOR::VisitGetKeepRes(GET_KEEP_RES* conn) {
    VisitResourceConn(conn);
    EmptyRecord(kResourceConnVersion);
    return 0;
}

int WRITE_VISITOR::VisitFreeRes(FREE_RES* conn) {
    VisitResourceConn(conn);
    EmptyRecord(kResourceConnVersion);
    return 0;
}

int WRITE_VISITOR::VisitAlternateRes(ALTERNATE_RES* conn) {
    VisitResourceConn(conn);
    EmptyRecord(kResourceConnVersion);
    return 0;
}

int WRITE_VISITOR::VisitOrderSig(ORDER_SIG* conn) {
    VisitConn(conn);
    Record(kConnVersion, kFramedFrom, [&](std::uint16_t) {
        String(conn->reorderLevel);
        String(conn->orderQuantity);
        String(conn->entityToOrder);
        Long(conn->orderAtStart);
    });
    return 0;
}

// ---- options and items ----

int WRITE_VISITOR::VisitGeneralOptions(GENERAL_OPTIONS* options) {
    Record(kGeneralOptionsVersion, kFramedFrom, [&](std::uint16_t v) {
        String(options->text);
        RunTime(options->runLength);
        RunTime(options->warmupLength);
        if (v >= 2) Code(options->scoreboardUnit, 0, 2, 0);
        Long(options->replications);
        Long(options->disableSubprocesses);
        Long(options->showAnimation);
        Long(options->showScoreboard);
        Long(options->flag);

        // Only the two default shift files are stored; a reader lets the entries it has
        // read themselves and refuses more than it has.
        std::uint32_t count = writing ? std::min(options->extFiles.GetCount(), kStoredExtFiles) : 0;
        Long(count);
        if (!writing && count > options->extFiles.GetCount()) File().Fail("more external files than a chart holds");
        for (std::uint32_t i = 0; i < count; ++i) options->extFiles.GetAt(i)->Accept(*this);

        ItemList<ATTRIBUTE_ITEM>(options->attributes);
        ItemList<VARIABLE_ITEM>(options->variables);
        ItemList<PARAM_ITEM>(options->params);
        ItemList<SCEN_ITEM>(options->scenarios);
        if (v >= 11) Code(options->timeUnit, GENERAL_OPTIONS::MODEL_SECONDS, GENERAL_OPTIONS::MODEL_DAYS,
                          GENERAL_OPTIONS::MODEL_MINUTES);
        if (v >= 12) options->glib.Accept(*this);
    });
    return 0;
}

int WRITE_VISITOR::VisitGlibOptions(GLIB_OPTIONS* options) {
    Record(kGlibOptionsVersion, kGlibFramedFrom, [&](std::uint16_t v) {
        if (v < kGlibFramedFrom) return;
        Long(options->useCustom);
        String(options->fileName);
        Long(options->nextId);
        ItemList<GLIB_INFO>(options->graphics);
    });
    return 0;
}

int WRITE_VISITOR::VisitGlibInfo(GLIB_INFO* info) {
    Record(kGlibInfoVersion, kGlibFramedFrom, [&](std::uint16_t v) {
        if (v < kGlibFramedFrom) return;
        Long(info->id);
        Short(info->width);
        Short(info->height);
        if (v >= 13) Long(info->count);
    });
    return 0;
}

int WRITE_VISITOR::VisitExtFile(EXT_FILE* item) {
    Record(kItemVersion, kFramedFrom, [&](std::uint16_t v) {
        String(item->fileName);
        Long(item->interrupt);
        if (v >= 1) {
            Code(item->kind, EF_ARRIVAL_FILE, EF_RESOURCE_SHIFT_FILE, item->kind);
            Long(item->used);
        }
    });
    return 0;
}

int WRITE_VISITOR::VisitAttributeItem(ATTRIBUTE_ITEM* item) {
    Record(kItemVersion, kFramedFrom, [&](std::uint16_t v) {
        String(item->name);
        String(item->text);
        Code(item->type, 0, 2, 0);
        if (v >= 1) Long(item->userDefined);
    });
    return 0;
}

int WRITE_VISITOR::VisitVariableItem(VARIABLE_ITEM* item) {
    VisitAttributeItem(item);
    Record(kItemVersion, kFramedFrom, [&](std::uint16_t v) {
        String(item->value);
        if (v >= 1) Long(item->userDefined);
    });
    return 0;
}

int WRITE_VISITOR::VisitParamItem(PARAM_ITEM* item) {
    Record(kItemVersion, kFramedFrom, [&](std::uint16_t) {
        String(item->name);
        String(item->value);
        Long(item->flag);
    });
    return 0;
}

int WRITE_VISITOR::VisitScenItem(SCEN_ITEM* item) {
    Record(kItemVersion, kFramedFrom, [&](std::uint16_t v) {
        String(item->name);
        if (!writing && item->values.GetCount() != 0) item->values.DeleteAll();
        std::uint32_t count = writing ? item->values.GetCount() : 0;
        Count(count, kMinScenValueBytes, "scenario values");
        if (v >= 1) Long(item->flag);
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!writing) item->values.Add(new SCEN_VALUE);
            SCEN_VALUE& value = *item->values.GetAt(i);
            String(value.value);
            if (v >= 1) {
                String(value.paramName);
                String(value.defaultValue);
                Long(value.flag);
            }
        }
        if (v >= 2) Long(item->disabled);
    });
    return 0;
}

int WRITE_VISITOR::VisitMapItem(MAP_ITEM* item) {
    Record(kItemVersion, kFramedFrom, [&](std::uint16_t) {
        Long(item->entityId);
        String(item->newName);
        Long(item->viaResource);
        Long(item->enabled);
        Long(item->flag);
    });
    return 0;
}

int WRITE_VISITOR::VisitTimeUnit(TIME_UNIT* value) {
    Record(kTimeVersion, kFramedFrom, [&](std::uint16_t) { TimeUnit(*value); });
    return 0;
}

int WRITE_VISITOR::VisitTimeAmPm(TIME_AMPM* value) {
    Record(kTimeVersion, kFramedFrom, [&](std::uint16_t) { TimeAmPm(*value); });
    return 0;
}
