/*
 * A constant table, kStagePoolOrders, gives each stage's frame three lists of pool ids, held as
 * spans over the constexpr arrays below, so a frame loop can walk them without copying. Each
 * second-move list repeats fan pools that are already in that stage's main list, in the same
 * relative order they have there. Stage 2 keeps its two curve pools inside its main list. Stage 3
 * keeps its curve pools out of the main list and names them as trailing, so they are moved and
 * drawn after every other pool and lie over all of them.
 */
#pragma once
// The order in which each stage frame moves and draws its shot pools: every pool's mover and
// then its drawer, pool by pool, so a shot drawn later lies over the ones before it. While
// DoubleSpeedMode is 1 the fan pools get a second move (no draw) after the list; stage 3 then
// moves and draws its four curve pools in every frame.
#include <span>

#include "shots/pools.h"

// Holds no pools of its own: each span views an array declared in this header that lives for the
// whole program, so a copy of the struct still points at the same lists.
struct StagePoolOrder {
  std::span<const PoolId> pools;        // mover then drawer, in this order
  std::span<const PoolId> secondMoves;  // moved once more while DoubleSpeedMode is 1
  std::span<const PoolId> trailing;     // mover then drawer, after the second moves
};

// Stage 1's main list. Reordering its entries changes both the order in which the movers run
// within the frame and which pools' shots cover which.
inline constexpr PoolId kStage1Pools[] = {
    PoolId::Stage1DropD,      PoolId::Stage1DropE,      PoolId::Stage1AimedLineC,
    PoolId::Stage1AimedLineD, PoolId::Stage1AimedLineE, PoolId::Stage1AimedLineF,
    PoolId::Stage1AimedLineG, PoolId::Stage1AimedLineH, PoolId::Stage1AngledA,
    PoolId::Stage1AimedLineB, PoolId::Stage1AimedLineJ, PoolId::Stage1AimedLineA,
    PoolId::Stage1AimedLineI, PoolId::Stage1SpreadC,    PoolId::Stage1SpreadD,
    PoolId::Stage1SpreadA,    PoolId::Stage1DropB,      PoolId::Stage1DropC,
    PoolId::Stage1DropA,      PoolId::Stage1PairA,      PoolId::Stage1FanB,
    PoolId::Stage1FanC,       PoolId::Stage1FanA,       PoolId::Stage1BurstA,
    PoolId::Stage1BurstB,     PoolId::Stage1BurstC,     PoolId::Stage1SpreadB,
    PoolId::Stage1RingG,      PoolId::Stage1RingH,      PoolId::Stage1RingI,
    PoolId::Stage1RingJ,      PoolId::Stage1RingK,      PoolId::Stage1RingL,
    PoolId::Stage1RingA,      PoolId::Stage1RingB,      PoolId::Stage1RingC,
    PoolId::Stage1RingD,      PoolId::Stage1RingE,      PoolId::Stage1RingF,
};

// Only Stage1FanB and Stage1FanC are named here, so Stage1FanA gets no second move from this
// table.
inline constexpr PoolId kStage1SecondMoves[] = {
    PoolId::Stage1FanB,
    PoolId::Stage1FanC,
};

// Stage 2's main list ends with its two curve pools, so they are moved and drawn inside the list,
// before the fan second moves, unlike stage 3's curves.
inline constexpr PoolId kStage2Pools[] = {
    PoolId::Stage2DiagonalA,  PoolId::Stage2DiagonalB,  PoolId::Stage2DropD,
    PoolId::Stage2DiagonalC,  PoolId::Stage2DiagonalD,  PoolId::Stage2DropE,
    PoolId::Stage2DiagonalE,  PoolId::Stage2DiagonalF,  PoolId::Stage2DropF,
    PoolId::Stage2AimedLineD, PoolId::Stage2AimedLineE, PoolId::Stage2AimedLineF,
    PoolId::Stage2AimedLineG, PoolId::Stage2AimedLineH, PoolId::Stage2AimedLineI,
    PoolId::Stage2AimedLineJ, PoolId::Stage2AimedLineK, PoolId::Stage2AimedLineL,
    PoolId::Stage2AimedLineA, PoolId::Stage2AimedLineB, PoolId::Stage2AimedLineC,
    PoolId::Stage2SpreadI,    PoolId::Stage2SpreadJ,    PoolId::Stage2FanI,
    PoolId::Stage2FanJ,       PoolId::Stage2FanK,       PoolId::Stage2FanL,
    PoolId::Stage2FanG,       PoolId::Stage2FanH,       PoolId::Stage2FanF,
    PoolId::Stage2DropC,      PoolId::Stage2PairA,      PoolId::Stage2BurstH,
    PoolId::Stage2BurstI,     PoolId::Stage2BurstJ,     PoolId::Stage2BurstK,
    PoolId::Stage2BurstL,     PoolId::Stage2BurstM,     PoolId::Stage2BurstN,
    PoolId::Stage2BurstO,     PoolId::Stage2BurstP,     PoolId::Stage2FanD,
    PoolId::Stage2FanE,       PoolId::Stage2FanB,       PoolId::Stage2FanC,
    PoolId::Stage2FanA,       PoolId::Stage2SpreadH,    PoolId::Stage2DropA,
    PoolId::Stage2DropB,      PoolId::Stage2BurstA,     PoolId::Stage2BurstB,
    PoolId::Stage2BurstC,     PoolId::Stage2BurstD,     PoolId::Stage2BurstE,
    PoolId::Stage2BurstF,     PoolId::Stage2BurstG,     PoolId::Stage2SpreadD,
    PoolId::Stage2SpreadE,    PoolId::Stage2SpreadF,    PoolId::Stage2SpreadG,
    PoolId::Stage2SpreadA,    PoolId::Stage2SpreadB,    PoolId::Stage2SpreadC,
    PoolId::Stage2CurveA,     PoolId::Stage2CurveB,
};

// Stage 2's FanA to FanE, listed in their main-list order; FanF to FanL appear only in the main
// list.
inline constexpr PoolId kStage2SecondMoves[] = {
    PoolId::Stage2FanD, PoolId::Stage2FanE, PoolId::Stage2FanB,
    PoolId::Stage2FanC, PoolId::Stage2FanA,
};

// Stage 3's main list holds no curve pools; its four curve pools run from kStage3TrailingPools
// instead.
inline constexpr PoolId kStage3Pools[] = {
    PoolId::Stage3SpreadJ,     PoolId::Stage3SpreadK,    PoolId::Stage3SpreadL,
    PoolId::Stage3SpreadM,     PoolId::Stage3SpreadN,    PoolId::Stage3SpreadO,
    PoolId::Stage3SpreadP,     PoolId::Stage3SpreadQ,    PoolId::Stage3SpreadR,
    PoolId::Stage3SpreadS,     PoolId::Stage3SpreadT,    PoolId::Stage3SpreadU,
    PoolId::Stage3SpreadA,     PoolId::Stage3SpreadB,    PoolId::Stage3SpreadC,
    PoolId::Stage3SpreadD,     PoolId::Stage3SpreadE,    PoolId::Stage3SpreadF,
    PoolId::Stage3SpreadG,     PoolId::Stage3SpreadH,    PoolId::Stage3SpreadI,
    PoolId::Stage3AimedLineL,  PoolId::Stage3AimedLineR, PoolId::Stage3AimedLineS,
    PoolId::Stage3AimedLineT,  PoolId::Stage3AimedLineU, PoolId::Stage3AimedLineV,
    PoolId::Stage3AimedLineW,  PoolId::Stage3AimedLineX, PoolId::Stage3AimedLineY,
    PoolId::Stage3AimedLineB,  PoolId::Stage3AimedLineC, PoolId::Stage3AimedLineD,
    PoolId::Stage3AimedLineE,  PoolId::Stage3AimedLineF, PoolId::Stage3AimedLineG,
    PoolId::Stage3AimedLineH,  PoolId::Stage3AimedLineI, PoolId::Stage3AimedLineJ,
    PoolId::Stage3AimedLineK,  PoolId::Stage3AimedLineM, PoolId::Stage3AimedLineN,
    PoolId::Stage3AimedLineO,  PoolId::Stage3AimedLineP, PoolId::Stage3AimedLineQ,
    PoolId::Stage3FanF,        PoolId::Stage3FanG,       PoolId::Stage3FanD,
    PoolId::Stage3FanE,        PoolId::Stage3FanB,       PoolId::Stage3FanC,
    PoolId::Stage3FanA,        PoolId::Stage3SwerveA,    PoolId::Stage3SwerveB,
    PoolId::Stage3AimedLineA,  PoolId::Stage3AimedLineZ, PoolId::Stage3AimedLineAA,
    PoolId::Stage3AimedLineAB, PoolId::Stage3SpreadV,    PoolId::Stage3SpreadW,
    PoolId::Stage3SpreadX,     PoolId::Stage3SpreadY,    PoolId::Stage3DropA,
    PoolId::Stage3DropB,       PoolId::Stage3PairA,      PoolId::Stage3BurstA,
    PoolId::Stage3BurstB,      PoolId::Stage3BurstC,     PoolId::Stage3BurstD,
    PoolId::Stage3BurstE,      PoolId::Stage3BurstF,     PoolId::Stage3BurstG,
    PoolId::Stage3BurstH,      PoolId::Stage3BurstI,     PoolId::Stage3CurlA,
    PoolId::Stage3CurlB,       PoolId::Stage3CurlC,      PoolId::Stage3CurlD,
    PoolId::Stage3CurlE,       PoolId::Stage3CurlF,
};

// All seven of stage 3's fan pools, in the order they hold in kStage3Pools.
inline constexpr PoolId kStage3SecondMoves[] = {
    PoolId::Stage3FanF, PoolId::Stage3FanG, PoolId::Stage3FanD, PoolId::Stage3FanE,
    PoolId::Stage3FanB, PoolId::Stage3FanC, PoolId::Stage3FanA,
};

// Moved and drawn after the second moves, so stage 3's curve shots lie over the shots of every
// pool in the main list.
inline constexpr PoolId kStage3TrailingPools[] = {
    PoolId::Stage3CurveA,
    PoolId::Stage3CurveB,
    PoolId::Stage3CurveC,
    PoolId::Stage3CurveD,
};

// Index 0 is stage 1.
inline constexpr StagePoolOrder kStagePoolOrders[] = {
    {kStage1Pools, kStage1SecondMoves, {}},
    {kStage2Pools, kStage2SecondMoves, {}},
    {kStage3Pools, kStage3SecondMoves, kStage3TrailingPools},
};
