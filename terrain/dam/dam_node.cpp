// CDamNode: node set-up and stream decoding, the child step, containment,
// face values, the fixed-level refinement and the height descent.
#include "terrain/dam/dam_tree.h"

#include "chart/ch2_math.h"
#include "terrain/dam/dam_bytes.h"
#include "terrain/dam/dam_tile.h"

#include <algorithm>
#include <cstring>

namespace {

// Flags of the node stream.
constexpr uint8_t kCoarse = 0x80;
// Both bits together mean that a water level follows. Alone, 0x40 takes the parent's error and
// 0x20 announces a one-byte error, so this pair must be tested first and then cleared.
constexpr uint8_t kWaterLevel = 0x60;
constexpr uint8_t kByteCorrection = 0x10;
constexpr uint8_t kParentError = 0x40;
constexpr uint8_t kByteError = 0x20;
constexpr uint8_t kLayout = 0x0F;

// The child on the side takes the parent's (P0, P1) when this holds, else
// its (P2, P0).
bool turns(int32_t side, int32_t level) { return (side == 1 && (level & 1) != 0) || (side == 0 && (level & 1) == 0); }

// Brings a 16-bit stream value to the node's units of 1/8: a fine 5 becomes 2 and a fine -5
// becomes -3 (the shift rounds down), while a coarse 5 becomes 20.
int32_t scaled(int32_t v, bool coarse) { return coarse ? v * 4 : v >> 1; }

int32_t clamp32(int64_t v) { return ch2_Clamp32(v); }

// The stream bytes of one node, read within its block.
class Stream {
public:
    // The readers below do not check for room, so has() must succeed before each of them. It
    // relies on p_ never passing end_, because a negative difference would turn into a huge
    // size_t.
    Stream(const uint8_t* p, const uint8_t* end) : p_(p), end_(end) {}
    bool has(size_t n) const { return static_cast<size_t>(end_ - p_) >= n; }
    uint8_t u8() { return *p_++; }
    int16_t i16()
    {
        const int16_t v = dam_I16(p_);
        p_ += 2;
        return v;
    }
    uint16_t u16()
    {
        const uint16_t v = dam_U16(p_);
        p_ += 2;
        return v;
    }
    // Little-endian, for n from 0 to 3 here: bytes 34 12 (hex) give 0x1234, and n = 0 gives 0
    // without moving on.
    uint32_t word(int n)
    {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            v |= uint32_t{p_[i]} << (8 * i);
        }
        p_ += n;
        return v;
    }
    // The position k bytes on, when it lies inside the block.
    const uint8_t* at(size_t k) const { return has(k + 1) ? p_ + k : nullptr; }
    void skip(size_t k) { p_ += k; }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// A 3-byte child reference: 10-bit block, 14-bit offset.
void reference(DamNode* node, int32_t side, Stream& s)
{
    // With too few bytes left the block stays -1, which layouts 7 and 11 test before they look for
    // the inline child behind the reference.
    if (!s.has(3)) {
        return;
    }
    // For example, 0x00C005 is block 3, offset 5.
    const uint32_t v = s.word(3);
    node->childBlock[side] = static_cast<int16_t>(v >> 14);
    node->childOffset[side] = static_cast<int32_t>(v & 0x3FFF);
}

// Step 1 and 2 of every set-up: the corners from the parent (or the
// tree's root corners), level, id, M.
void place(DamNode* node, DamNode* parent, int32_t side, const uint8_t* end)
{
    const DamTree* tree = node->tree;
    const DamTile* tile = tree->tile;
    node->parent = parent;
    if (parent != nullptr) {
        // The parent is split from its corner 0 to M, the middle of the edge between corners 1 and
        // 2. M becomes corner 0 of both children, so the next split again starts at the newest
        // point.
        node->x[0] = parent->mx;
        node->y[0] = parent->my;
        node->z[0] = parent->mz;
        // water[0] belongs to M and water[k + 1] to corner k, hence the shift by one. The child's
        // own M starts with the level of the parent's M until the stream gives another.
        node->water[1] = parent->water[0];
        node->attr[0] = static_cast<uint16_t>(parent->mAttr);
        node->water[0] = parent->water[0];
        // Either choice keeps the winding of the parent, which DamNode_Contains depends on. The
        // side that holds P1 alternates with the level: side 1 on odd levels, side 0 on even ones.
        const int a = turns(side, parent->level) ? 0 : 2, b = turns(side, parent->level) ? 1 : 0;
        node->x[1] = parent->x[a];
        node->y[1] = parent->y[a];
        node->z[1] = parent->z[a];
        node->water[2] = parent->water[a + 1];
        node->attr[1] = parent->attr[a];
        node->x[2] = parent->x[b];
        node->y[2] = parent->y[b];
        node->z[2] = parent->z[b];
        node->water[3] = parent->water[b + 1];
        node->attr[2] = parent->attr[b];
        node->level = static_cast<uint16_t>(parent->level + 1);
        node->inherited = parent->inherited;
        node->block = parent->block;
        // Heap numbering from root 1: the children of node 5 are 10 and 11.
        node->id = parent->id * 2 + side;
    } else {
        // Only the attributes come from the tree here. The root's x, y, z and water[1] to water[3]
        // must already be in the node, since the midpoint below is computed from them.
        for (int k = 0; k < 3; ++k) {
            node->attr[k] = static_cast<uint16_t>(tree->cornerAttr[k]);
        }
        node->inherited = 0;
        node->level = 1;
        node->water[0] = node->water[1];
        node->id = 1;
    }
    // The sum is taken in 64 bits so that two large coordinates cannot overflow. The shift rounds
    // down: 3 and 4 give 3, -3 and 0 give -2.
    node->mx = static_cast<int32_t>((int64_t{node->x[1]} + node->x[2]) >> 1);
    node->my = static_cast<int32_t>((int64_t{node->y[1]} + node->y[2]) >> 1);
    node->mz = clamp32((int64_t{node->z[1]} + node->z[2]) >> 1);
    // A node slot is used again for one child after another, so whatever the stream may leave out
    // has to be reset, or the previous occupant's children would be followed.
    node->mAttr = 0;
    node->error = 0;
    node->flags = 0;
    node->childData[0] = node->childData[1] = nullptr;
    node->childOffset[0] = node->childOffset[1] = -1;
    node->childBlock[0] = node->childBlock[1] = -1;
    node->end = end;
    node->radius = node->level < DAM_RADII ? tile->radii[node->level] : 0;
    node->scale = tile->gridStep;
}

// The node's half on the side: (M, P0, P1) when the side turns, else
// (M, P2, P0).
DamFace halfOf(const DamNode* node, int32_t side)
{
    // The same choice of corners as in place(), so the face of a missing child is the triangle
    // that child would have had.
    const int a = turns(side, node->level) ? 0 : 2, b = turns(side, node->level) ? 1 : 0;
    return {{node->mx, node->x[a], node->x[b]},
            {node->my, node->y[a], node->y[b]},
            {node->mz, node->z[a], node->z[b]},
            {node->water[0], node->water[a + 1], node->water[b + 1]}};
}

// Valid only for nodes inside the tree's own array, where the index is the depth on the stack and
// the child sits in the next slot.
int32_t nodeIndex(const DamNode* node) { return static_cast<int32_t>(node - node->tree->nodes); }

// The plane through the three corners at the point (x 8), rounded to
// fixed: single precision, x 16 truncated, then (v + 1) >> 1.
int32_t planeAt(const DamFace* f, const int32_t values[3], int32_t x, int32_t y)
{
    // Corner x and y are whole units, while the point and the values are in eighths. The normal is
    // the cross product of two edges, and the plane is solved for its height at the point.
    const float ax = static_cast<float>(f->x[0]), ay = static_cast<float>(f->y[0]), az = values[0] / 8.0f;
    const float ux = static_cast<float>(f->x[1]) - ax, uy = static_cast<float>(f->y[1]) - ay, uz = values[1] / 8.0f - az;
    const float vx = static_cast<float>(f->x[2]) - ax, vy = static_cast<float>(f->y[2]) - ay, vz = values[2] / 8.0f - az;
    const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    // nz is zero when the corners lie on one line in plan; the height is then 0 instead of a
    // division by zero.
    const float h = nz != 0 ? (nx * ax + ny * ay + nz * az - nx * (static_cast<float>(x) / 8.0f) -
                               ny * (static_cast<float>(y) / 8.0f)) /
                                  nz
                            : 0.0f;
    // A height of 10.3 gives 164.8, cut to 164, then 165 >> 1 = 82, which is 10.25; 10.32 gives
    // 165 and then 83.
    const int64_t v = ch2_Trunc(static_cast<double>(h) * 16.0);
    return static_cast<int32_t>((v + 1) >> 1);
}

void writeVertex(int32_t* out, int32_t x, int32_t y, int32_t z)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

} // namespace

void DamNode_DamNode(DamNode* node, DamTree* tree)
{
    std::memset(static_cast<void*>(node), 0, sizeof *node);
    node->tree = tree;
    node->scale = 8;
    // Block 0 and offset 0 are valid references, so "none" has to be -1 and the zero fill is not
    // enough.
    node->inherited = -1;
    node->block = -1;
    node->childBlock[0] = node->childBlock[1] = -1;
    node->childOffset[0] = node->childOffset[1] = -1;
}

// Reads, in this order, flags, optional water level, height correction, error, optional attribute
// and child layout. Without data the node keeps the mean height and error 0 and still succeeds. On
// false the node is only partly filled and must not be used.
bool DamNode_InitBlockNode(DamNode* node, DamNode* parent, int32_t side, const uint8_t* data, const uint8_t* end)
{
    place(node, parent, side, end);
    if (data == nullptr) {
        return true;
    }
    Stream s(data, end);
    if (!s.has(1)) {
        return false;
    }
    uint8_t flags = s.u8();
    const bool coarse = (flags & kCoarse) != 0;
    if ((flags & kWaterLevel) == kWaterLevel) {
        if (!s.has(2)) {
            return false;
        }
        node->water[0] = scaled(s.i16(), coarse);
        // Cleared so that the error tests below do not take the water bits for their own; a node
        // with a water level thus has a two-byte error.
        flags = static_cast<uint8_t>(flags & ~kWaterLevel);
    }
    const size_t correctionBytes = (flags & kByteCorrection) != 0 ? 1 : 2;
    if (!s.has(correctionBytes)) {
        return false;
    }
    // The correction is signed and relative to the mean of corners 1 and 2. With heights 100 and
    // 103 the mean is 101, and a fine correction of -5 becomes -3, giving 98.
    const int32_t correction = correctionBytes == 1 ? static_cast<int8_t>(s.u8()) : s.i16();
    node->mz = clamp32(((int64_t{node->z[1]} + node->z[2]) >> 1) + scaled(correction, coarse));
    // A root has no parent to copy from, so it reads an error of its own even with this bit set.
    if ((flags & kParentError) != 0 && parent != nullptr) {
        node->error = parent->error;
    } else {
        const size_t errorBytes = (flags & kByteError) != 0 ? 1 : 2;
        if (!s.has(errorBytes)) {
            return false;
        }
        node->error = scaled(errorBytes == 1 ? s.u8() : s.u16(), coarse);
    }
    if (node->tree->tile->flag != 0) {
        if (!s.has(2)) {
            return false;
        }
        node->mAttr = s.i16();
    }
    node->flags = flags;
    // Inline children start right behind this node's fields, and referenced ones lie in another
    // block. A value not listed leaves the node without children.
    switch (flags & kLayout) {
    case 1: node->childData[0] = s.at(0); break;
    case 2: node->childData[1] = s.at(0); break;
    case 3:
        if (s.has(2)) {
            // The left subtree's length lets the right child be found without decoding the left:
            // with n = 20 the right one starts 20 bytes on.
            const size_t n = s.u16();
            // An empty left subtree is no left child.
            node->childData[0] = n > 0 && s.has(n) ? s.at(0) : nullptr;
            node->childData[1] = s.at(n);
        }
        break;
    case 5: reference(node, 0, s); break;
    case 7:
        reference(node, 0, s);
        node->childData[1] = node->childBlock[0] >= 0 ? s.at(0) : nullptr;
        break;
    case 10: reference(node, 1, s); break;
    case 11:
        reference(node, 1, s);
        node->childData[0] = node->childBlock[1] >= 0 ? s.at(0) : nullptr;
        break;
    case 15:
        reference(node, 0, s);
        reference(node, 1, s);
        break;
    default: break;
    }
    return true;
}

// The other node format: a five-byte head whose height is absolute and replaces the mean, then the
// optional attribute and two child fields of 0 to 3 bytes.
bool DamNode_InitNode(DamNode* node, DamNode* parent, int32_t side, const uint8_t* data, const uint8_t* end)
{
    place(node, parent, side, end);
    if (data == nullptr) {
        return true;
    }
    Stream s(data, end);
    if (!s.has(5)) {
        return false;
    }
    const uint8_t flags = s.u8();
    const bool coarse = (flags & kCoarse) != 0;
    node->mz = scaled(s.i16(), coarse);
    node->error = scaled(s.u16(), coarse);
    if (node->tree->tile->flag != 0) {
        if (!s.has(2)) {
            return false;
        }
        node->mAttr = s.i16();
    }
    // Flags 0x2D give n1 = 3 and n2 = 2, with bit 0 marking child 0 as a reference and child 1 as
    // inline. A field of 0x1234 for child 0 then means block 4, offset 0x123.
    const int n1 = (flags >> 2) & 3, n2 = (flags >> 4) & 3;
    if (!s.has(static_cast<size_t>(n1 + n2))) {
        return false;
    }
    // Braced initialisers are evaluated left to right, so the first child's field is read first.
    const uint32_t field[2] = {s.word(n1), s.word(n2)};
    const int length[2] = {n1, n2};
    node->flags = flags;
    // A referenced child: block in the low 4 bits, offset above. Otherwise
    // a child with a field follows in the stream, its field its length.
    size_t skip = 0;
    for (int c = 0; c < 2; ++c) {
        if ((flags & (1 << c)) != 0) {
            node->childBlock[c] = static_cast<int16_t>(field[c] & 0x0F);
            node->childOffset[c] = static_cast<int32_t>(field[c] >> 4);
        } else if (length[c] > 0) {
            node->childData[c] = s.at(skip);
            // Only inline children take up stream bytes: after a first child of length 30 the
            // second starts at 30, after a referenced one at 0.
            skip += field[c];
        }
    }
    return true;
}

// True only when all three corners lie beyond the same edge of the rectangle, so a triangle
// passing diagonally by a corner still counts as inside, as does one that just touches an edge.
// Null bounds exclude nothing.
bool DamNode_OutsideBounds(const DamNode* node, const int32_t* bounds)
{
    if (bounds == nullptr) {
        return false;
    }
    const auto all = [](const int32_t v[3], auto test) { return test(v[0]) && test(v[1]) && test(v[2]); };
    return all(node->x, [&](int32_t x) { return x < bounds[0]; }) || all(node->x, [&](int32_t x) { return x > bounds[2]; }) ||
           all(node->y, [&](int32_t y) { return y < bounds[1]; }) || all(node->y, [&](int32_t y) { return y > bounds[3]; });
}

// Sets the child up in the slot after the node's, overwriting the sibling that was there, so one
// child must be finished before the other is stepped to. Missing lets the caller use the plain
// half face; Unloaded is handed on from the block fetch.
DamChild DamNode_StepToChild(DamNode* node, int32_t side)
{
    DamTree* tree = node->tree;
    const int32_t depth = nodeIndex(node);
    if (depth + 1 >= DAM_NODE_STACK) {
        return DamChild::Missing;
    }
    const uint8_t* data = nullptr;
    const uint8_t* end = nullptr;
    int16_t from = -1;
    if (node->childBlock[side] >= 0) {
        const DamChild fetched = DamTree_FetchBlock(tree, node->childBlock[side], &data, &end);
        if (fetched != DamChild::Present) {
            return fetched;
        }
        // An offset at or past the block's end would leave no byte to decode.
        if (node->childOffset[side] >= end - data) {
            return DamChild::Missing;
        }
        data += node->childOffset[side];
        from = node->childBlock[side];
    } else if (node->childData[side] != nullptr) {
        data = node->childData[side];
        end = node->end;
    } else {
        return DamChild::Missing;
    }
    DamNode* child = &tree->nodes[depth + 1];
    if (!DamNode_InitBlockNode(child, node, side, data, end)) {
        return DamChild::Missing;
    }
    // place() has just copied the parent's block, so the referenced block can only be recorded
    // after the set-up.
    if (from >= 0) {
        child->block = from;
    }
    return DamChild::Present;
}

// The point is in eighths. With counter-clockwise corners (y upwards) an inside point gives no
// positive product, and a point on an edge counts as inside. For corners (0,0), (4,0), (0,4), the
// point (8,8) gives -32, -64, -32.
int DamNode_Contains(const DamNode* node, int32_t x, int32_t y)
{
    for (int k = 0; k < 3; ++k) {
        const int a = k, b = (k + 1) % 3;
        const int64_t cross = (int64_t{node->y[b]} - node->y[a]) * (int64_t{x} - 8 * int64_t{node->x[a]}) -
                              (int64_t{node->x[b]} - node->x[a]) * (int64_t{y} - 8 * int64_t{node->y[a]});
        if (cross > 0) {
            return 0;
        }
    }
    return 1;
}

int32_t DamNode_GetFaceValue(const DamFace* face, int32_t x, int32_t y, int32_t* waterDepth)
{
    const int32_t height = planeAt(face, face->z, x, y);
    if (waterDepth != nullptr) {
        // Equal levels are used as they are, which spares them the rounding of the plane. Ground
        // above the water gives depth 0; level 80 over height 50 gives 30, or 3.75 units.
        const int32_t level = face->water[0] == face->water[1] && face->water[1] == face->water[2]
                                  ? face->water[0]
                                  : planeAt(face, face->water, x, y);
        *waterDepth = clamp32(std::max<int64_t>(0, int64_t{level} - height));
    }
    return height;
}

void DamNode_GetSubVerticesZero(const DamNode* node, int32_t side, int32_t* vertices)
{
    const DamFace half = halfOf(node, side);
    for (int k = 0; k < 3; ++k) {
        writeVertex(vertices + 3 * k, half.x[k], half.y[k], half.z[k]);
    }
}

int32_t DamNode_RefineNode(DamNode* node, const int32_t* bounds, int32_t errorLimit, int32_t* vertices,
                           int32_t capacity)
{
    // Below 4 vertices of room nothing more is written, so the subtree is
    // not walked: a tile's nodes cannot make a full buffer cost a walk of
    // every node the stack reaches.
    if (capacity < 4) {
        return 0;
    }
    DamTree* tree = node->tree;
    // The node's face is precise enough, so it is written whole and its children are never
    // fetched.
    if (node->error <= errorLimit) {
        for (int k = 0; k < 3; ++k) {
            writeVertex(vertices + 3 * k, node->x[k], node->y[k], node->z[k]);
        }
        return 3;
    }
    int32_t count = 0;
    for (int32_t side = 0; side < 2; ++side) {
        // An Unloaded child adds no vertices; only a Missing one is replaced by its half face.
        // Both children use the same slot, so the recursion into side 0 must end before side 1 is
        // set up.
        const DamChild child = DamNode_StepToChild(node, side);
        if (child == DamChild::Present) {
            DamNode* next = &tree->nodes[nodeIndex(node) + 1];
            if (!DamNode_OutsideBounds(next, bounds)) {
                ++tree->depth;
                // Each call gets the room that is left. As a triangle needs room for 4, a capacity
                // of 10 takes three triangles, but 9 takes only two.
                count += DamNode_RefineNode(next, bounds, errorLimit, vertices + 3 * count, capacity - count);
                --tree->depth;
            }
        } else if (child == DamChild::Missing && capacity - count >= 4) {
            DamNode_GetSubVerticesZero(node, side, vertices + 3 * count);
            count += 3;
        }
    }
    return count;
}

// Follows the half that holds the point down to the deepest data, whatever the error, and
// evaluates the last face. Containment is not tested here: a point outside gets a height from the
// extended plane.
int DamNode_RefineBlockNodeZValue(DamNode* node, int32_t x, int32_t y, int32_t* height, int32_t* waterDepth,
                                  int32_t* triangle)
{
    DamTree* tree = node->tree;
    // Tells on which side of the line from corner 0 to M the point lies. Using the sum of corners
    // 1 and 2 instead of mx and my avoids the rounding of the midpoint.
    const int64_t s = (int64_t{x} - 8 * int64_t{node->x[0]}) * 8 *
                          (int64_t{node->y[1]} + node->y[2] - 2 * int64_t{node->y[0]}) -
                      (int64_t{y} - 8 * int64_t{node->y[0]}) * 8 *
                          (int64_t{node->x[1]} + node->x[2] - 2 * int64_t{node->x[0]});
    // s is a multiple of 8, so s > 7 means positive, the half with P1; a point on the line goes to
    // the other. At level 1 with corners (0,0), (4,0), (0,4), the point (16,8) gives 256 and thus
    // side 1.
    const int32_t side = (s > 7) != ((node->level & 1) != 0) ? 0 : 1;
    const DamChild child = DamNode_StepToChild(node, side);
    // The outputs stay untouched, so the caller must look at the result before reading them.
    if (child == DamChild::Unloaded) {
        return 0;
    }
    if (child == DamChild::Present) {
        // A block further down that cannot be had ends the query there.
        ++tree->depth;
        const int found =
            DamNode_RefineBlockNodeZValue(&tree->nodes[nodeIndex(node) + 1], x, y, height, waterDepth, triangle);
        --tree->depth;
        return found;
    }
    const DamFace half = halfOf(node, side);
    const int32_t z = DamNode_GetFaceValue(&half, x, y, waterDepth);
    if (height != nullptr) {
        *height = z;
    }
    if (triangle != nullptr) {
        for (int k = 0; k < 3; ++k) {
            // x and y are brought to eighths, the unit z already has.
            writeVertex(triangle + 3 * k, 8 * half.x[k], 8 * half.y[k], half.z[k]);
        }
    }
    return 1;
}
