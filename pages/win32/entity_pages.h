// The pages of entity and storage shapes: ENTGEN "General", ENTCOST "Cost", STOGEN "General".
#pragma once

#include "chart/node_symbols.h"
#include "pages/win32/ppage.h"

class ENTGEN : public PPage {
public:
    ENTGEN(UINT templateId, ENTITY_NODE* shown);
    void SetSymbol(SYMBOL* shown) override;
    // Null once the type combo has changed the node's kind.
    SYMBOL* TypedSymbol() const override { return entity; }
    int GetHelpId() override { return 73; }
    BOOL OnInitDialog() override;

    ENTITY_NODE* entity;
    // Starts on this page's own item of the type combo; ChangeType gets its address together with
    // the kind table.
    std::int32_t typeIndex = 1;  // "Entity"
};

// Has no type combo, so its own code replaces the node only in SetSymbol.
class ENTCOST : public PPage {
public:
    ENTCOST(UINT templateId, ENTITY_NODE* shown);
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return entity; }
    int GetHelpId() override { return 74; }

    ENTITY_NODE* entity;
};

class STOGEN : public PPage {
public:
    STOGEN(UINT templateId, STORAGE_NODE* shown);
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return storage; }
    int GetHelpId() override { return 28; }
    BOOL OnInitDialog() override;

    STORAGE_NODE* storage;
    // Has to match the position of "Storage" in kObjectTypeItems, or the page opens showing
    // another type.
    std::int32_t typeIndex = 3;  // "Storage"
};
