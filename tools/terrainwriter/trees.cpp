// The two triangle trees of a tile built from a height grid, packed into
// blocks. Geometry as the format has it: tree 0 is (A, B, D) with A the
// origin corner, tree 1 (C, D, B); a node splits at the midpoint M of its
// hypotenuse P1-P2, its child on a side taking M as its right-angle corner
// and the parent's (P0, P1) when (side 1 at an odd level or side 0 at an
// even one), else the parent's (P2, P0).
#include "tools/terrainwriter/terrainwriter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <stdexcept>

namespace terrainwriter {

namespace {

bool turns(int side, int level) { return (side == 1 && (level & 1) != 0) || (side == 0 && (level & 1) == 0); }

// Both tests take 64 bits so that a doubled or otherwise large value can be checked before it is
// narrowed to the stored width.
bool fits8(int64_t v) { return v >= -128 && v <= 127; }
bool fits16(int64_t v) { return v >= -32768 && v <= 32767; }

// Nearest multiple of 4 divided by 4, halves away from zero.
int32_t quarter(int64_t v) { return static_cast<int32_t>(v >= 0 ? (v + 2) / 4 : -((-v + 2) / 4)); }

// A split of one triangle. `id` numbers nodes as in a binary heap: the root is 1 and the children
// of id are 2 * id and 2 * id + 1. `child` holds indices into Builder::nodes_, not ids, and -1
// marks a child that does not exist, either below the last level or pruned.
struct Node {
    int32_t id = 0;
    int32_t level = 0;
    std::array<int32_t, 3> x = {};
    std::array<int32_t, 3> y = {};
    NodeFields fields;
    Bytes head;  // the node's bytes with layout 0
    std::array<int, 2> child = {-1, -1};
    size_t full = 0;  // the subtree's bytes with every child inline
};

// Corners in the order P0, P1, P2, with P0 the right angle. The heights are the ones a reader
// reconstructs, which can differ from the grid's once a coarse correction has been rounded.
struct Triangle {
    std::array<int32_t, 3> x, y;
    std::array<int32_t, 3> z;  // decoded heights
};

// Turns one tile's grid into blocks in two steps per tree: build() makes the nodes depth first and
// returns the root's index, then pack() lays that root's nodes out in blocks. One Builder serves
// both trees. It keeps references to the grid and the options, so both must outlive it; the stats
// pointer may be null.
class Builder {
public:
    Builder(const Grid& grid, const TileOptions& options, TileStats* stats)
        : g_(grid), o_(options), stats_(stats), depth_(2 * static_cast<int32_t>(std::log2(grid.size - 1)))
    {
    }

    // The subtree under the corners (decoded heights and water levels of
    // P0, P1, P2), the water level M inherits, the parent's decoded error.
    int build(const Triangle& t, const std::array<int32_t, 3>& water, int32_t waterDefault,
              std::optional<int32_t> parentError, int32_t level, int32_t id)
    {
        Node n;
        n.id = id;
        n.level = level;
        n.x = t.x;
        n.y = t.y;
        const int32_t mx = (t.x[1] + t.x[2]) >> 1, my = (t.y[1] + t.y[2]) >> 1;
        // The shift rounds down, also for negative sums: -3 gives -2. The correction is taken from
        // this same rounded average, so adding it back below gives the exact sample in a fine
        // node.
        const int64_t average = (int64_t{t.z[1]} + t.z[2]) >> 1;
        const int64_t correction = g_.height(mx, my) - average;
        const int64_t error = deviation(t);
        // A level is stored only where it differs from the inherited one. Without water in the
        // grid the test stops before waterAt would index the empty array.
        const bool hasWater = !g_.water.empty() && waterAt(mx, my) != waterDefault;
        const int64_t mWaterWanted = hasWater ? waterAt(mx, my) : 0;
        bool coarse = o_.scale == Scale::Coarse || (o_.scale == Scale::Alternate && (id & 1) != 0);
        // A fine node stores its values doubled, in 1/16 m, so a correction must lie in -16384 to
        // 16383 and an error may reach 32767. Anything larger moves the whole node to the coarse
        // scale, because one flag covers all its values.
        if (!coarse && (!fits16(2 * correction) || 2 * error > 65535 || !fits16(2 * mWaterWanted))) {
            coarse = true;
        }
        NodeFields& f = n.fields;
        f.coarse = coarse;
        // Coarse units are 4 height units, or 1/2 m. A correction of 6 is stored as 2 and read
        // back as 8, so the decoded height is 2 too high.
        const int64_t stored = coarse ? std::clamp<int64_t>(quarter(correction), -32768, 32767) : 2 * correction;
        f.correction = static_cast<int32_t>(stored);
        f.byteCorrection = !o_.wideFields && fits8(stored);
        // The children are built on this decoded height and not on the grid's sample, so their
        // corrections and errors make up for the rounding here.
        const int32_t mz = static_cast<int32_t>(average + (coarse ? stored * 4 : stored >> 1));
        int32_t mWater = waterDefault;
        if (hasWater) {
            const int64_t w =
                coarse ? std::clamp<int64_t>(quarter(mWaterWanted), -32768, 32767) : 2 * mWaterWanted;
            f.water = static_cast<int32_t>(w);
            // The children inherit the decoded level too. A coarse 7 is stored as 2 and read back
            // as 8, so a child whose sample is 7 then stores its own.
            mWater = static_cast<int32_t>(coarse ? w * 4 : w >> 1);
        }
        // Coarse errors round up, so that, short of the 65535 limit, the stored error does not
        // fall below the measured one: 5 is stored as 2 and read as 8.
        const int64_t errorStored = coarse ? std::min<int64_t>((error + 3) / 4, 65535) : 2 * error;
        const int32_t decodedError = static_cast<int32_t>(coarse ? errorStored * 4 : errorStored >> 1);
        f.errorValue = static_cast<int32_t>(errorStored);
        // The comparison uses decoded errors, since parent and child may differ in scale. A root
        // has no parent error and so takes a byte or a word. A node with a water level takes the
        // word form.
        if (!hasWater && !o_.wideFields && parentError && *parentError == decodedError) {
            f.error = ErrorField::Parent;
        } else if (!hasWater && !o_.wideFields && errorStored <= 255) {
            f.error = ErrorField::Byte;
        } else {
            f.error = ErrorField::Word;
        }
        if (o_.attributes) {
            f.attribute = static_cast<int16_t>(g_.attributes[static_cast<size_t>(my) * g_.size + mx]);
        }
        n.head = EncodeNode(f);
        count(f);
        // The index is fixed before the children are added, so a parent precedes its children in
        // nodes_. push_back stores a copy, and later changes to n would be lost.
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back(n);
        // At the last level the hypotenuse is 2 samples long, so its midpoint is still a sample.
        // One level further down the midpoint would fall between samples.
        if (level < depth_) {
            for (int side = 0; side < 2; ++side) {
                // a and b name the parent corners that become the child's P1 and P2. In tree 0 of
                // a 3 x 3 tile, side 1 of the root gives (1,1), (0,0), (2,0), whose midpoint is
                // (1,0). Side 0 gives (1,1), (0,2), (0,0), with midpoint (0,1).
                const int a = turns(side, level) ? 0 : 2, b = turns(side, level) ? 1 : 0;
                const Triangle c = {{mx, t.x[a], t.x[b]}, {my, t.y[a], t.y[b]}, {mz, t.z[a], t.z[b]}};
                // A child whose samples all lie on its plane adds no height, so its whole subtree
                // is left out. Water and attributes turn this off, because the test looks at
                // heights alone and their values would be lost with the nodes.
                if (o_.prune && g_.water.empty() && !o_.attributes && deviation(c) == 0) {
                    continue;
                }
                const int k = build(c, {mWater, water[a], water[b]}, mWater, decodedError, level + 1, 2 * id + side);
                nodes_[static_cast<size_t>(index)].child[static_cast<size_t>(side)] = k;
            }
        }
        // The reference is taken only now: the recursive calls push to nodes_ and may move its
        // storage, which would leave an earlier reference dangling.
        Node& self = nodes_[static_cast<size_t>(index)];
        self.full = self.head.size();
        // With two inline children, 2 bytes hold the left one's length. A single inline child
        // follows its parent without a length.
        if (self.child[0] >= 0 && self.child[1] >= 0) {
            self.full += 2;
        }
        for (int k : self.child) {
            if (k >= 0) {
                self.full += nodes_[static_cast<size_t>(k)].full;
            }
        }
        return index;
    }

    // The tree's blocks, tile block numbers from `base` on.
    std::vector<Bytes> pack(int root, int32_t base)
    {
        // blocks_ starts empty for each tree, so the trees share no block, while nodes_ is kept
        // and the indices from build() stay valid.
        base_ = base;
        blocks_.clear();
        std::deque<Pending> pending;
        place(root, pending);
        // First in, first out: the subtrees that were cut off are placed in the order their
        // references were written. Placing one may queue more, and the loop ends when every slot
        // has been filled in.
        while (!pending.empty()) {
            const Pending p = pending.front();
            pending.pop_front();
            const auto [block, offset] = place(p.node, pending);
            // Only after place() are the target's block and offset known, so the zero bytes left
            // at p.at are overwritten now. The base turns this tree's block index into the tile's
            // block number.
            const Bytes r = Reference(base_ + block, offset);
            std::copy(r.begin(), r.end(), blocks_[static_cast<size_t>(p.block)].begin() + static_cast<std::ptrdiff_t>(p.at));
            if (stats_ != nullptr) {
                ++(block == p.block ? stats_->sameBlockReferences : stats_->crossBlockReferences);
            }
        }
        return blocks_;
    }

    int32_t depth() const { return depth_; }

private:
    struct Piece {
        Bytes bytes;
        std::vector<std::pair<size_t, int>> references;  // where, which node
    };
    // A reference still to be filled in: the node it leads to, and the block and byte position of
    // its 3 bytes.
    struct Pending {
        int node;
        int32_t block;
        size_t at;
    };

    int32_t waterAt(int32_t x, int32_t y) const { return g_.water[static_cast<size_t>(y) * g_.size + x]; }

    // Ceiling of the largest distance (1/8 m) of a grid sample inside the
    // triangle from the plane through its decoded corners.
    int64_t deviation(const Triangle& t) const
    {
        // d is twice the triangle's signed area, its sign giving the winding. Scaling everything
        // by d keeps the arithmetic in integers, without rounding before the last step.
        const int64_t ux = t.x[1] - t.x[0], uy = t.y[1] - t.y[0], vx = t.x[2] - t.x[0], vy = t.y[2] - t.y[0];
        const int64_t d = ux * vy - uy * vx;
        if (d == 0) {
            return 0;
        }
        // Scans the bounding box and skips what lies outside. Samples on an edge count as inside,
        // so the hypotenuse's midpoint takes part in its node's error.
        const int32_t x0 = *std::min_element(t.x.begin(), t.x.end()), x1 = *std::max_element(t.x.begin(), t.x.end());
        const int32_t y0 = *std::min_element(t.y.begin(), t.y.end()), y1 = *std::max_element(t.y.begin(), t.y.end());
        const int64_t ad = d < 0 ? -d : d;
        int64_t worst = 0;
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                const int64_t px = x - t.x[0], py = y - t.y[0];
                const int64_t a = px * vy - py * vx, b = ux * py - uy * px;  // barycentric x d
                if ((d > 0 && (a < 0 || b < 0 || a + b > d)) || (d < 0 && (a > 0 || b > 0 || a + b < d))) {
                    continue;
                }
                const int64_t plane = t.z[0] * d + a * (t.z[1] - t.z[0]) + b * (t.z[2] - t.z[0]);
                const int64_t off = g_.height(x, y) * d - plane;
                // Adding |d| - 1 before dividing rounds up. For the root of the 3 x 3 peak d is 4
                // and the middle sample gives off = 80, so the distance is (80 + 3) / 4 = 20.
                const int64_t distance = ((off < 0 ? -off : off) + ad - 1) / ad;
                worst = std::max(worst, distance);
            }
        }
        return worst;
    }

    void count(const NodeFields& f)
    {
        if (stats_ == nullptr) {
            return;
        }
        ++(f.coarse ? stats_->coarseNodes : stats_->fineNodes);
        ++(f.byteCorrection ? stats_->byteCorrections : stats_->wordCorrections);
        stats_->parentErrors += f.error == ErrorField::Parent ? 1 : 0;
        stats_->waterNodes += f.water ? 1 : 0;
    }

    // The node's size with each child as a 3-byte reference, the form encode() can fall back on
    // when nothing goes inline.
    size_t minimal(int k) const
    {
        const Node& n = nodes_[static_cast<size_t>(k)];
        const int children = (n.child[0] >= 0 ? 1 : 0) + (n.child[1] >= 0 ? 1 : 0);
        return n.head.size() + 3 * static_cast<size_t>(children);
    }

    static void add(Piece& into, const Piece& part)
    {
        // The part's positions count from its own start, so they are shifted by the length of
        // `into`. This has to happen before its bytes are appended.
        for (const auto& [at, node] : part.references) {
            into.references.emplace_back(into.bytes.size() + at, node);
        }
        into.bytes.insert(into.bytes.end(), part.bytes.begin(), part.bytes.end());
    }

    static void addReference(Piece& into, int node)
    {
        // Three zero bytes hold the place until pack() knows where the node went.
        into.references.emplace_back(into.bytes.size(), node);
        into.bytes.insert(into.bytes.end(), 3, 0);
    }

    // The node's subtree in at most budget bytes (budget >= minimal), the
    // children that do not go inline referenced.
    Piece encode(int k, size_t budget)
    {
        const Node& n = nodes_[static_cast<size_t>(k)];
        const int left = n.child[0], right = n.child[1];
        const size_t head = n.head.size();
        const bool mixed = o_.layouts == Layouts::Mixed;
        const bool fits = n.full <= budget;
        Piece p;
        p.bytes = n.head;
        uint8_t layout = 0;
        if (left >= 0 && right >= 0) {
            // Mixed picks a form by id to get a variety of layouts: remainder 0 tries both inline,
            // 1 only the right, 2 only the left, 3 neither. Otherwise the choice is 0, which tries
            // both inline, then the left alone, then two references.
            const int choice = mixed ? static_cast<int>(static_cast<uint32_t>(n.id) % 4) : 0;
            if (choice == 0 && fits) {
                // n.full already counts both children, so the budget is not divided between them.
                // The left part's length comes first, low byte first, and the right part begins
                // straight after the left.
                layout = 3;
                Piece l = encode(left, budget);
                p.bytes.push_back(static_cast<uint8_t>(l.bytes.size()));
                p.bytes.push_back(static_cast<uint8_t>(l.bytes.size() >> 8));
                add(p, l);
                add(p, encode(right, budget));
            } else if ((choice == 0 || choice == 2) && head + 3 + minimal(left) <= budget) {
                // The right child's reference stands before the left child's bytes. What remains
                // after the head and the reference is at least minimal(left), as the recursive
                // call requires.
                layout = 11;
                addReference(p, right);
                add(p, encode(left, budget - head - 3));
            } else if (choice == 1 && head + 3 + minimal(right) <= budget) {
                layout = 7;
                addReference(p, left);
                add(p, encode(right, budget - head - 3));
            } else {
                layout = 15;
                addReference(p, left);
                addReference(p, right);
            }
        } else if (left >= 0 || right >= 0) {
            const int c = left >= 0 ? left : right;
            const bool referenced = mixed ? (n.id & 1) != 0 : false;
            if (!referenced && head + minimal(c) <= budget) {
                layout = left >= 0 ? 1 : 2;
                add(p, encode(c, budget - head));
            } else {
                layout = left >= 0 ? 5 : 10;
                addReference(p, c);
            }
        }
        // Bit 0 means a left child and bit 1 a right one; bits 2 and 3 say that the left or the
        // right is a reference. So 11 = 1 + 2 + 8 is left inline, right referenced. The upper half
        // keeps the field flags: 0x30 becomes 0x33.
        p.bytes[0] = static_cast<uint8_t>((p.bytes[0] & 0xF0) | layout);
        if (stats_ != nullptr) {
            ++stats_->layouts[layout];
        }
        return p;
    }

    // The subtree at the end of the last block, or at the start of a new
    // one; its block (of this tree) and offset.
    std::pair<int32_t, int32_t> place(int k, std::deque<Pending>& pending)
    {
        const size_t size = static_cast<size_t>(o_.blockSize);
        // A new block is opened only when not even the node with references fits in what is left.
        // Only the last block is tried; room left in earlier ones stays unused.
        if (blocks_.empty() || blocks_.back().size() + minimal(k) > size) {
            // The count includes the blocks of the tree before, through base_, so block numbers
            // run from 0 to 1022.
            if (base_ + static_cast<int32_t>(blocks_.size()) >= 1023) {
                throw std::invalid_argument("terrainwriter: the tile needs more than 1023 blocks");
            }
            blocks_.emplace_back();
        }
        Bytes& block = blocks_.back();
        const int32_t index = static_cast<int32_t>(blocks_.size()) - 1;
        // The offset, and the positions queued below, are measured before the piece is appended;
        // afterwards block.size() would point past it.
        const int32_t offset = static_cast<int32_t>(block.size());
        const Piece p = encode(k, size - block.size());
        for (const auto& [at, node] : p.references) {
            pending.push_back({node, index, block.size() + at});
        }
        block.insert(block.end(), p.bytes.begin(), p.bytes.end());
        return {index, offset};
    }

    const Grid& g_;
    const TileOptions& o_;
    TileStats* stats_;
    int32_t depth_;
    std::vector<Node> nodes_;
    std::vector<Bytes> blocks_;
    int32_t base_ = 0;
};

// The tree's blocks split into `stages` consecutive runs.
std::vector<std::pair<int32_t, int32_t>> runs(int32_t first, int32_t count, int32_t stages)
{
    std::vector<std::pair<int32_t, int32_t>> r;
    for (int32_t s = 0; s < stages; ++s) {
        // Integer division spreads the remainder: 5 blocks in 2 stages give runs of 2 and 3. Each
        // run starts where the last ended, and with more stages than blocks some are empty.
        const int32_t a = count * s / stages, b = count * (s + 1) / stages;
        r.emplace_back(first + a, b - a);
    }
    return r;
}

} // namespace

double TileWidth(const Grid& grid, const TileOptions& options)
{
    return static_cast<double>(grid.size - 1) * options.gridStepMetres;
}

TileContent BuildTile(const Grid& grid, const TileOptions& options, TileStats* stats)
{
    // The upper limit comes from the 14-bit offset of a reference. The lower one leaves room for a
    // node with every field as a word, 9 bytes, and two references of 3.
    if (options.blockSize < 16 || options.blockSize > 16384) {
        throw std::invalid_argument("terrainwriter: blocks hold 16 to 16384 bytes");
    }
    if (options.attributes && grid.attributes.size() != grid.heights.size()) {
        throw std::invalid_argument("terrainwriter: attributes asked without the grid's words");
    }
    const int32_t n = grid.size - 1;
    TileContent t;
    t.gridSize = grid.size;
    t.attributes = options.attributes;
    t.blockSize = options.blockSize;
    t.mode = options.mode;
    t.otherAuxEntries = options.otherAuxEntries;
    // A (0, 0), B (n, 0), C (n, n), D (0, n).
    const std::array<std::pair<int32_t, int32_t>, 4> at = {{{0, 0}, {n, 0}, {n, n}, {0, n}}};
    int32_t lo = std::numeric_limits<int32_t>::max(), hi = std::numeric_limits<int32_t>::min();
    for (int32_t h : grid.heights) {
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    // `water` keeps the grid's units for the builder and `waterStored` the doubled values for the
    // file. Without water both stay 0 and cornerWater stays unset.
    std::array<int32_t, 4> z, water = {}, waterStored = {};
    for (int c = 0; c < 4; ++c) {
        const auto [x, y] = at[static_cast<size_t>(c)];
        z[static_cast<size_t>(c)] = grid.height(x, y);
        const size_t i = static_cast<size_t>(y) * grid.size + x;
        t.corners[static_cast<size_t>(c)] = {x, y, static_cast<float>(z[static_cast<size_t>(c)] / 8.0),
                                             options.attributes ? grid.attributes[i] : uint16_t{0}};
        if (!grid.water.empty()) {
            water[static_cast<size_t>(c)] = grid.water[i];
            waterStored[static_cast<size_t>(c)] = 2 * grid.water[i];
        }
    }
    if (!grid.water.empty()) {
        t.cornerWater = waterStored;
    }
    const double width = TileWidth(grid, options);
    t.rect = {options.x0, options.y0, options.x0 + width, options.y0 + width};
    t.zMin = lo / 8.0;
    t.zMax = hi / 8.0;

    Builder builder(grid, options, stats);
    t.levels = builder.depth();
    // Indices into A, B, C, D with the right angle first. Both trees have the diagonal B-D as
    // hypotenuse, so their roots split at the same sample.
    const int trees[2][3] = {{0, 1, 3}, {2, 3, 1}};
    std::vector<Bytes> blocks[2];
    for (int k = 0; k < 2; ++k) {
        Triangle tri;
        std::array<int32_t, 3> w;
        for (int c = 0; c < 3; ++c) {
            const int corner = trees[k][c];
            tri.x[static_cast<size_t>(c)] = at[static_cast<size_t>(corner)].first;
            tri.y[static_cast<size_t>(c)] = at[static_cast<size_t>(corner)].second;
            tri.z[static_cast<size_t>(c)] = z[static_cast<size_t>(corner)];
            w[static_cast<size_t>(c)] = water[static_cast<size_t>(corner)];
        }
        // The root inherits the water level of its right-angle corner, A for tree 0 and C for tree
        // 1, and has no parent error.
        const int root = builder.build(tri, w, w[0], std::nullopt, 1, 1);
        // Tree 1 is numbered on from tree 0's blocks, which is why tree 0 must be packed first.
        // The order matches the joined list below.
        blocks[k] = builder.pack(root, k == 0 ? 0 : static_cast<int32_t>(blocks[0].size()));
    }
    t.blocks0 = static_cast<int32_t>(blocks[0].size());
    t.blocks = blocks[0];
    t.blocks.insert(t.blocks.end(), blocks[1].begin(), blocks[1].end());
    // A stage count of 0 or less is taken as 1. Each stage pairs one run of blocks from either
    // tree.
    const int32_t stages = std::max(1, options.stages);
    const auto r0 = runs(0, t.blocks0, stages), r1 = runs(t.blocks0, static_cast<int32_t>(blocks[1].size()), stages);
    for (int32_t s = 0; s < stages; ++s) {
        const size_t i = static_cast<size_t>(s);
        t.stages.push_back({r0[i].first, r0[i].second, r1[i].first, r1[i].second});
    }
    return t;
}

} // namespace terrainwriter
