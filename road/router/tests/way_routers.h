// Routers for the way descriptions outside the router object, as the
// tests, the benchmark and the fuzz target use them: names from the
// library, as the router object forwards them, and shapes from memory or
// from a network's link store.
#pragma once

#include "road/router/CLinkStore.h"
#include "road/router/CWayDescLib.h"

#include <map>
#include <vector>

// Shapes in memory; names from the library, as the router object forwards
// them.
class ShapeRouter : public CWayDescRouter {
public:
    explicit ShapeRouter(CWayDescLib* lib) : lib_(lib) {}
    int32_t GetLinkName(int32_t link, RVXSTRING* name) override { return lib_->GetLinkName(link, name); }
    int32_t GetLinkNames(int16_t count, int32_t* links, RVXSTRING** names) override
    {
        return lib_->GetLinkNames(count, links, names);
    }
    int32_t GetOwnerLinkShape(int32_t link, std::vector<tagVERTEX>* points) override
    {
        const auto it = shapes.find(link);
        if (it == shapes.end()) {
            return 0;
        }
        *points = it->second;
        return 1;
    }
    uint8_t IsGeographic() override { return 0; }

    std::map<int32_t, WAYSHAPE> shapes;

private:
    CWayDescLib* lib_;
};

// Shapes from a network's link store, as the router object answers.
class StoreRouter : public CWayDescRouter {
public:
    StoreRouter(CWayDescLib* lib, CLinkStore* store) : lib_(lib), store_(store) {}
    int32_t GetLinkName(int32_t link, RVXSTRING* name) override { return lib_->GetLinkName(link, name); }
    int32_t GetLinkNames(int16_t count, int32_t* links, RVXSTRING** names) override
    {
        return lib_->GetLinkNames(count, links, names);
    }
    int32_t GetOwnerLinkShape(int32_t link, std::vector<tagVERTEX>* points) override
    {
        return store_->GetShape(link, points) != 0 ? 1 : 0;
    }
    uint8_t IsGeographic() override { return store_->IsGeographic(); }

private:
    CWayDescLib* lib_;
    CLinkStore* store_;
};

