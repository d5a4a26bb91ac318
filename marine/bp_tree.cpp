// A site's service tree in the caller's buffer, and the top-level and child
// services of the tree and of the directory.
#include "marine/bp_priv.h"

namespace {

// Appends a pair {kind, number} to a list {count, pairs}; false when the
// list already holds `capacity` pairs.
bool appendPair(int32_t* list, int32_t capacity, int32_t kind, int32_t number)
{
    // The list needs room for 1 + 2 * capacity numbers: list[0] is the count of pairs, and with
    // two pairs stored the third goes to list[5] and list[6].
    if (list[0] >= capacity) {
        return false;
    }
    list[1 + 2 * list[0]] = kind;
    list[2 + 2 * list[0]] = number;
    ++list[0];
    return true;
}

// Lists a sibling chain as pairs.
KtxStatus listChain(const BPTreeNode* node, int32_t* list, int32_t capacity)
{
    list[0] = 0;
    for (; node != nullptr; node = node->sibling) {
        if (!appendPair(list, capacity, node->kind, node->number)) {
            // The list keeps the pairs that did fit. A chain of exactly `capacity` nodes is no
            // error here, unlike in appendChildren.
            return BP_LIST_TOO_SMALL;
        }
    }
    return KTX_SUCCESS;
}

// Appends the groups (kind 0) or items whose parent is `parent`; the list
// reaching its capacity gives BP_LIST_TOO_SMALL.
KtxStatus appendChildren(const BPContext* ctx, int32_t kind, int32_t parent, int32_t* list, int32_t capacity)
{
    // list[0] is not cleared here, because allChildren puts groups and items into one list with
    // two calls. It must hold a valid count on entry.
    const BPSection& section = kind == BP_KIND_ITEM ? ctx->items : ctx->groups;
    if (!bp_Present(section)) {
        return BP_NO_SECTION;
    }
    // Numbers start at 1, which leaves 0 free to mean "no parent" for top-level groups and items.
    for (int32_t number = 1; number <= section.count; ++number) {
        BpService service;
        const KtxStatus status = bp_ReadService(ctx, kind, number, &service);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (service.parent != parent) {
            continue;
        }
        // The pair that fills the list is stored and then reported as too small, so with capacity
        // 4 at most 3 services give KTX_SUCCESS.
        if (!appendPair(list, capacity, kind, number) || list[0] == capacity) {
            return BP_LIST_TOO_SMALL;
        }
    }
    return KTX_SUCCESS;
}

// Groups then items under `parent`; `none` when there is none.
KtxStatus allChildren(const BPContext* ctx, int32_t parent, KtxStatus none, int32_t* list, int32_t capacity)
{
    list[0] = 0;
    return bp_Signed(ctx, [&] {
        KtxStatus status = appendChildren(ctx, BP_KIND_GROUP, parent, list, capacity);
        // Items are read only when the groups went well, so a list filled by groups or a failed
        // read ends the search with that status.
        if (status == KTX_SUCCESS) {
            status = appendChildren(ctx, BP_KIND_ITEM, parent, list, capacity);
        }
        if (status == KTX_SUCCESS && list[0] == 0) {
            return none;
        }
        return status;
    });
}

} // namespace

// Searches depth first: a node, then its subtree, then its next sibling. The recursion goes as
// deep as the tree has levels, and a null start gives nullptr.
const BPTreeNode* bp_VisitTree(const BPTreeNode* node, int32_t kind, int32_t number)
{
    for (; node != nullptr; node = node->sibling) {
        if (node->kind == kind && node->number == number) {
            return node;
        }
        if (const BPTreeNode* found = bp_VisitTree(node->child, kind, number)) {
            return found;
        }
    }
    return nullptr;
}

// Builds the path from the item upwards and links it into the tree at the very end, so a failure
// leaves the tree's links as they were, though the nodes taken are not given back. Take item 7 in
// group 3, itself in group 1: an empty tree gains three nodes, root, 1, 3, 7. Item 8 in group 3
// then finds group 3 and adds a single node. A return of 0 with *status KTX_SUCCESS means that the
// nodes ran out.
int32_t bp_CreateItemPath(const BPContext* ctx, BPTreeNode* tree, BPTreeNode** nextFree, int32_t item,
                          int32_t* used, int32_t capacity, KtxStatus* status)
{
    *status = KTX_SUCCESS;
    if (*used >= capacity) {
        return 0;
    }
    BpService service;
    *status = bp_ReadService(ctx, BP_KIND_ITEM, item, &service);
    if (*status != KTX_SUCCESS) {
        return 0;
    }
    BPTreeNode* top = (*nextFree)++;
    ++*used;
    *top = {item, BP_KIND_ITEM, nullptr, nullptr};
    BPTreeNode* existing = nullptr;
    int32_t group = service.parent;
    // Each pass takes a node, so even groups that name each other as parent cannot keep the loop
    // going beyond the capacity.
    while (group != 0 && *used < capacity) {
        existing = const_cast<BPTreeNode*>(bp_VisitTree(tree[0].child, BP_KIND_GROUP, group));
        if (existing != nullptr) {
            break;
        }
        BPTreeNode* node = (*nextFree)++;
        ++*used;
        *node = {group, BP_KIND_GROUP, top, nullptr};
        // The new group takes the chain built so far as its child and becomes the top, so a later
        // link to a parent has to touch just this one node.
        top = node;
        *status = bp_ReadService(ctx, BP_KIND_GROUP, group, &service);
        if (*status != KTX_SUCCESS) {
            return 0;
        }
        group = service.parent;
    }
    // The loop may have stopped for lack of nodes with the chain still short of its parent, and
    // such a chain must not be linked. A path that uses the last node is refused too.
    if (*used >= capacity) {
        return 0;
    }
    BPTreeNode* parent = existing != nullptr ? existing : &tree[0];
    // New paths go in front of the parent's earlier children, so siblings come out in reverse
    // order of the site's entries: items 5 and then 9 are listed as 9, 5.
    top->sibling = parent->child;
    parent->child = top;
    return 1;
}

KtxStatus bp_GetPortBPServices(const BPContext* ctx, PortCode port, BPTreeNode* tree, int32_t capacity)
{
    if (!bp_Present(ctx->headers) || !bp_Present(ctx->items) || !bp_Present(ctx->groups)) {
        return BP_NO_SECTION;
    }
    if (capacity < 1) {
        return BP_LIST_TOO_SMALL;
    }
    // The root stands for no service; its child chain holds the top-level services. It counts
    // towards the capacity, so used starts at 1 and nextFree stays equal to tree + used.
    tree[0] = {0, 0, nullptr, nullptr};
    return bp_Signed(ctx, [&] {
        int32_t qualifier = 0;
        uint32_t first = 0;
        uint32_t count = 0;
        KtxStatus status = bp_ReadSiteEntries(ctx, port, &qualifier, &first, &count);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (count == 0) {
            return BP_NO_SERVICES;
        }
        int32_t used = 1;
        BPTreeNode* nextFree = tree + 1;
        uint32_t missing = 0;
        BpCursor cursor(ctx->slot, first);
        for (uint32_t i = 0; i < count; ++i) {
            cursor.at(first + i * BP_SERVICE_ENTRY);
            const uint16_t item = cursor.u16();
            if (cursor.failed()) {
                return CH2_READ_FAILED;
            }
            // A failed read ends the call, while an item without room is counted and the loop goes
            // on. The tree then holds the paths that fitted, and BP_LIST_TOO_SMALL takes
            // precedence over BP_FILTERED.
            if (used >= capacity || bp_CreateItemPath(ctx, tree, &nextFree, item, &used, capacity, &status) == 0) {
                if (status != KTX_SUCCESS) {
                    return status;
                }
                ++missing;
            }
        }
        if (missing > 0) {
            return BP_LIST_TOO_SMALL;
        }
        return bp_PassesFilter(ctx, qualifier) ? KTX_SUCCESS : BP_FILTERED;
    });
}

KtxStatus bp_GetPortPrincipalServices(const BPTreeNode* tree, int32_t* list, int32_t capacity)
{
    list[0] = 0;
    if (tree[0].child == nullptr) {
        return BP_EMPTY_TREE;
    }
    return listChain(tree[0].child, list, capacity);
}

KtxStatus bp_GetPortSubServices(const BPTreeNode* tree, int32_t kind, int32_t number, int32_t* list,
                                int32_t capacity)
{
    list[0] = 0;
    const BPTreeNode* node = bp_VisitTree(tree[0].child, kind, number);
    // An unknown service and one without children give the same result.
    if (node == nullptr || node->child == nullptr) {
        return BP_EMPTY_TREE;
    }
    return listChain(node->child, list, capacity);
}

KtxStatus bp_GetPrincipalGroups(const BPContext* ctx, int32_t* list, int32_t capacity)
{
    // Parent 0 selects the top-level groups. The pairs are appended, so the caller sets list[0] to
    // 0 for a fresh list.
    return appendChildren(ctx, BP_KIND_GROUP, 0, list, capacity);
}

KtxStatus bp_GetPrincipalItems(const BPContext* ctx, int32_t* list, int32_t capacity)
{
    return appendChildren(ctx, BP_KIND_ITEM, 0, list, capacity);
}

KtxStatus bp_GetGroupsDown(const BPContext* ctx, int32_t group, int32_t* list, int32_t capacity)
{
    return appendChildren(ctx, BP_KIND_GROUP, group, list, capacity);
}

KtxStatus bp_GetItemsDown(const BPContext* ctx, int32_t group, int32_t* list, int32_t capacity)
{
    return appendChildren(ctx, BP_KIND_ITEM, group, list, capacity);
}

KtxStatus bp_GetAllPrincipalServices(const BPContext* ctx, int32_t* list, int32_t capacity)
{
    return allChildren(ctx, 0, BP_EMPTY_TREE, list, capacity);
}

KtxStatus bp_GetAllSubServices(const BPContext* ctx, int32_t level, int32_t group, int32_t* list, int32_t capacity)
{
    if (level != 0) {
        list[0] = 0;
        return BP_BAD_LEVEL;
    }
    // Differs from bp_GetAllPrincipalServices in the parent it passes and in the status for an
    // empty result.
    return allChildren(ctx, group, BP_NO_SUB_SERVICES, list, capacity);
}

KtxStatus bp_GetPortNumItems(const BPContext* ctx, PortCode port, int32_t* n)
{
    *n = 0;
    if (!bp_Present(ctx->headers)) {
        return BP_NO_SECTION;
    }
    return bp_Signed(ctx, [&] {
        int32_t qualifier = 0;
        uint32_t first = 0;
        uint32_t count = 0;
        KtxStatus status = bp_ReadSiteEntries(ctx, port, &qualifier, &first, &count);
        if (status != KTX_SUCCESS) {
            return status;
        }
        *n = static_cast<int32_t>(count);
        // *n is the number of entries in the site's record and is set even when the site is
        // filtered out. A site without entries gives 0, not BP_NO_SERVICES.
        return bp_PassesFilter(ctx, qualifier) ? KTX_SUCCESS : BP_FILTERED;
    });
}
