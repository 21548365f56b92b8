/*
 * Lists every asset the game loads as an X-macro table and declares one int global per row.
 * Alongside it, kAssetLoads holds AssetLoad rows, each pairing a file path and a kind with the
 * address of the global that receives the loaded slot. LoadAssets walks those rows in order and
 * writes each result through the row's pointer. Drawing and sound code then read the slot from the
 * global at the moment of use. The shot and enemy drawers keep pointers to these globals in their
 * constant tables, so they pick up whatever LoadAssets stored without knowing any slot number, and
 * they must not draw before LoadAssets has stored them.
 */
#pragma once
// Every picture and sound of the game, in the order the start-up loads them, and the slot
// global that keeps each one's slot number. The n-th picture lands in sprite slot n + 3, so
// the order of this table decides every slot number: pictures that no routine draws are
// loaded all the same. "IMAGE/VAL402.BMP" is loaded twice; the second copy is never drawn.
//
// Each row is X(prefix, name, path) and stands for the int global prefix##name (ImgCOIN1,
// SndSHOT); Img rows are pictures, Snd rows sounds.
#define ZV_ASSET_LOADS(X)                     \
  X(Img, COIN1, "IMAGE/COIN1.BMP")            \
  X(Img, COIN2, "IMAGE/COIN2.BMP")            \
  X(Img, COINBK1, "IMAGE/COINBK1.BMP")        \
  X(Img, ZBAK1B, "IMAGE/ZBAK1B.BMP")          \
  X(Img, ZBAK2B, "IMAGE/ZBAK2B.BMP")          \
  X(Img, ZBAK3B, "IMAGE/ZBAK3B.BMP")          \
  X(Img, ZBAK4B, "IMAGE/ZBAK4B.BMP")          \
  X(Img, ZBAK5B, "IMAGE/ZBAK5B.BMP")          \
  X(Img, ZBAK6B, "IMAGE/ZBAK6B.BMP")          \
  X(Img, BBAK1B, "IMAGE/BBAK1B.BMP")          \
  X(Img, HOMINGL1, "IMAGE/HOMINGL1.BMP")      \
  X(Img, MYRCL51, "IMAGE/MYRCL51.BMP")        \
  X(Img, MYRCL52, "IMAGE/MYRCL52.BMP")        \
  X(Img, MYRCL53, "IMAGE/MYRCL53.BMP")        \
  X(Img, MYRCL54, "IMAGE/MYRCL54.BMP")        \
  X(Img, MYRCL55, "IMAGE/MYRCL55.BMP")        \
  X(Img, MYRCL56, "IMAGE/MYRCL56.BMP")        \
  X(Img, MYRCL57, "IMAGE/MYRCL57.BMP")        \
  X(Img, MYRCL58, "IMAGE/MYRCL58.BMP")        \
  X(Img, MYRCL59, "IMAGE/MYRCL59.BMP")        \
  X(Img, MYRCL60, "IMAGE/MYRCL60.BMP")        \
  X(Img, MYRCL61, "IMAGE/MYRCL61.BMP")        \
  X(Img, MYRCL62, "IMAGE/MYRCL62.BMP")        \
  X(Img, MYRCL63, "IMAGE/MYRCL63.BMP")        \
  X(Img, MYRCL64, "IMAGE/MYRCL64.BMP")        \
  X(Img, MYRCL65, "IMAGE/MYRCL65.BMP")        \
  X(Img, MYRCL66, "IMAGE/MYRCL66.BMP")        \
  X(Img, MYRCL51G, "IMAGE/MYRCL51G.BMP")      \
  X(Img, MYRCL52G, "IMAGE/MYRCL52G.BMP")      \
  X(Img, MYRCL53G, "IMAGE/MYRCL53G.BMP")      \
  X(Img, MYRCL54G, "IMAGE/MYRCL54G.BMP")      \
  X(Img, MYRCL55G, "IMAGE/MYRCL55G.BMP")      \
  X(Img, MYRCL56G, "IMAGE/MYRCL56G.BMP")      \
  X(Img, MYRCL57G, "IMAGE/MYRCL57G.BMP")      \
  X(Img, MYRCL58G, "IMAGE/MYRCL58G.BMP")      \
  X(Img, MYRCL59G, "IMAGE/MYRCL59G.BMP")      \
  X(Img, MYRCL60G, "IMAGE/MYRCL60G.BMP")      \
  X(Img, MYRCL61G, "IMAGE/MYRCL61G.BMP")      \
  X(Img, MYRCL62G, "IMAGE/MYRCL62G.BMP")      \
  X(Img, MYRCL63G, "IMAGE/MYRCL63G.BMP")      \
  X(Img, MYRCL64G, "IMAGE/MYRCL64G.BMP")      \
  X(Img, MYRCL65G, "IMAGE/MYRCL65G.BMP")      \
  X(Img, MYRCL66G, "IMAGE/MYRCL66G.BMP")      \
  X(Img, MYRCL51TH, "IMAGE/MYRCL51TH.BMP")    \
  X(Img, MYRCL52TH, "IMAGE/MYRCL52TH.BMP")    \
  X(Img, MYRCL53TH, "IMAGE/MYRCL53TH.BMP")    \
  X(Img, MYRCL54TH, "IMAGE/MYRCL54TH.BMP")    \
  X(Img, MYRCL55TH, "IMAGE/MYRCL55TH.BMP")    \
  X(Img, MYRCL56TH, "IMAGE/MYRCL56TH.BMP")    \
  X(Img, MYRCL57TH, "IMAGE/MYRCL57TH.BMP")    \
  X(Img, MYRCL58TH, "IMAGE/MYRCL58TH.BMP")    \
  X(Img, MYRCL59TH, "IMAGE/MYRCL59TH.BMP")    \
  X(Img, MYRCL60TH, "IMAGE/MYRCL60TH.BMP")    \
  X(Img, MYRCL61TH, "IMAGE/MYRCL61TH.BMP")    \
  X(Img, MYRCL62TH, "IMAGE/MYRCL62TH.BMP")    \
  X(Img, MYRCL63TH, "IMAGE/MYRCL63TH.BMP")    \
  X(Img, MYRCL64TH, "IMAGE/MYRCL64TH.BMP")    \
  X(Img, MYRCL65TH, "IMAGE/MYRCL65TH.BMP")    \
  X(Img, MYRCL66TH, "IMAGE/MYRCL66TH.BMP")    \
  X(Img, MYRCL67TH, "IMAGE/MYRCL67TH.BMP")    \
  X(Img, MYRCL68TH, "IMAGE/MYRCL68TH.BMP")    \
  X(Img, MYRCL69TH, "IMAGE/MYRCL69TH.BMP")    \
  X(Img, MYRCL70TH, "IMAGE/MYRCL70TH.BMP")    \
  X(Img, MYRCL71TH, "IMAGE/MYRCL71TH.BMP")    \
  X(Img, GFBAK1, "IMAGE/GFBAK1.BMP")          \
  X(Img, MYME1L1, "IMAGE/MYME1L1.BMP")        \
  X(Img, MYME1L2, "IMAGE/MYME1L2.BMP")        \
  X(Img, MYME1L3, "IMAGE/MYME1L3.BMP")        \
  X(Img, MYME1L4, "IMAGE/MYME1L4.BMP")        \
  X(Img, MYME1L5, "IMAGE/MYME1L5.BMP")        \
  X(Img, MYME1L6, "IMAGE/MYME1L6.BMP")        \
  X(Img, MYME1L7, "IMAGE/MYME1L7.BMP")        \
  X(Img, MYME1L8, "IMAGE/MYME1L8.BMP")        \
  X(Img, MYME1L9, "IMAGE/MYME1L9.BMP")        \
  X(Img, MYME1L10, "IMAGE/MYME1L10.BMP")      \
  X(Img, MYME1L11, "IMAGE/MYME1L11.BMP")      \
  X(Img, MYME1L12, "IMAGE/MYME1L12.BMP")      \
  X(Img, MYME1L13, "IMAGE/MYME1L13.BMP")      \
  X(Img, MYME1L14, "IMAGE/MYME1L14.BMP")      \
  X(Img, MYME1L15, "IMAGE/MYME1L15.BMP")      \
  X(Img, MYME1L16, "IMAGE/MYME1L16.BMP")      \
  X(Img, MYME1L17, "IMAGE/MYME1L17.BMP")      \
  X(Img, MYME1L18, "IMAGE/MYME1L18.BMP")      \
  X(Img, MYME1L19, "IMAGE/MYME1L19.BMP")      \
  X(Img, MYME1L20, "IMAGE/MYME1L20.BMP")      \
  X(Img, MYME1, "IMAGE/MYME1.BMP")            \
  X(Img, MYME1F1, "IMAGE/MYME1F1.BMP")        \
  X(Img, OPMY1, "IMAGE/OPMY1.BMP")            \
  X(Img, FRAY1, "IMAGE/FRAY1.BMP")            \
  X(Img, FBOM1, "IMAGE/FBOM1.BMP")            \
  X(Img, MYMY, "IMAGE/MYMY.BMP")              \
  X(Img, MYEND, "IMAGE/MYEND.BMP")            \
  X(Img, MYENDF, "IMAGE/MYENDF.BMP")          \
  X(Img, MYGOODN, "IMAGE/MYGOODN.BMP")        \
  X(Img, SUJI09, "IMAGE/SUJI09.BMP")          \
  X(Img, SUJI09_2, "IMAGE/SUJI09_2.BMP")      \
  X(Img, RANKING1, "IMAGE/RANKING1.BMP")      \
  X(Img, HAHEN, "IMAGE/HAHEN.BMP")            \
  X(Img, HAHEN2, "IMAGE/HAHEN2.BMP")          \
  X(Img, SFLHV1, "IMAGE/SFLHV1.BMP")          \
  X(Img, SFLHV2, "IMAGE/SFLHV2.BMP")          \
  X(Img, SFLH1, "IMAGE/SFLH1.BMP")            \
  X(Img, MYME1B, "IMAGE/MYME1B.BMP")          \
  X(Img, SFLH2, "IMAGE/SFLH2.BMP")            \
  X(Img, SFLH3, "IMAGE/SFLH3.BMP")            \
  X(Img, SFLH4, "IMAGE/SFLH4.BMP")            \
  X(Img, SFLH5, "IMAGE/SFLH5.BMP")            \
  X(Img, SFLH6, "IMAGE/SFLH6.BMP")            \
  X(Img, SFLH7, "IMAGE/SFLH7.BMP")            \
  X(Img, SFLH8, "IMAGE/SFLH8.BMP")            \
  X(Img, SFLH11, "IMAGE/SFLH11.BMP")          \
  X(Img, SFLH22, "IMAGE/SFLH22.BMP")          \
  X(Img, SFLH33, "IMAGE/SFLH33.BMP")          \
  X(Img, FLHST12, "IMAGE/FLHST12.BMP")        \
  X(Img, FLHST11, "IMAGE/FLHST11.BMP")        \
  X(Img, FLHST2, "IMAGE/FLHST2.BMP")          \
  X(Img, FLHST22, "IMAGE/FLHST22.BMP")        \
  X(Img, FLHST3, "IMAGE/FLHST3.BMP")          \
  X(Img, FLHST33, "IMAGE/FLHST33.BMP")        \
  X(Img, FLW1_3, "IMAGE/FLW1_3.BMP")          \
  X(Img, FLW2_1, "IMAGE/FLW2_1.BMP")          \
  X(Img, FLW3_2, "IMAGE/FLW3_2.BMP")          \
  X(Img, FLW11, "IMAGE/FLW11.BMP")            \
  X(Img, FLW22, "IMAGE/FLW22.BMP")            \
  X(Img, FLW33, "IMAGE/FLW33.BMP")            \
  X(Img, RAY1, "IMAGE/RAY1.BMP")              \
  X(Img, RAY2, "IMAGE/RAY2.BMP")              \
  X(Img, RAY11, "IMAGE/RAY11.BMP")            \
  X(Img, RAY22, "IMAGE/RAY22.BMP")            \
  X(Img, RAY3, "IMAGE/RAY3.BMP")              \
  X(Img, RAY4, "IMAGE/RAY4.BMP")              \
  X(Img, RAY5, "IMAGE/RAY5.BMP")              \
  X(Img, RAY6, "IMAGE/RAY6.BMP")              \
  X(Img, RAY7, "IMAGE/RAY7.BMP")              \
  X(Img, RAY8, "IMAGE/RAY8.BMP")              \
  X(Img, RAY10, "IMAGE/RAY10.BMP")            \
  X(Img, SPOWER1, "IMAGE/SPOWER1.BMP")        \
  X(Img, FBAK1, "IMAGE/FBAK1.BMP")            \
  X(Img, SZAK1, "IMAGE/ZAKU/SZAK1.BMP")       \
  X(Img, SZAK2, "IMAGE/ZAKU/SZAK2.BMP")       \
  X(Img, SZAK3, "IMAGE/ZAKU/SZAK3.BMP")       \
  X(Img, SZAK4, "IMAGE/ZAKU/SZAK4.BMP")       \
  X(Img, SZAK5, "IMAGE/ZAKU/SZAK5.BMP")       \
  X(Img, SZAK6, "IMAGE/ZAKU/SZAK6.BMP")       \
  X(Img, SZAK7, "IMAGE/ZAKU/SZAK7.BMP")       \
  X(Img, SZAK8, "IMAGE/ZAKU/SZAK8.BMP")       \
  X(Img, SZAK9, "IMAGE/ZAKU/SZAK9.BMP")       \
  X(Img, SZAK10, "IMAGE/ZAKU/SZAK10.BMP")     \
  X(Img, VAL11, "IMAGE/VAL11.BMP")            \
  X(Img, VAL12, "IMAGE/VAL12.BMP")            \
  X(Img, VAL13, "IMAGE/VAL13.BMP")            \
  X(Img, VAL1, "IMAGE/VAL1.BMP")              \
  X(Img, VAL2, "IMAGE/VAL2.BMP")              \
  X(Img, VAL3, "IMAGE/VAL3.BMP")              \
  X(Img, RPANEL3R, "IMAGE/RPANEL3R.BMP")      \
  X(Img, RPANEL2R, "IMAGE/RPANEL2R.BMP")      \
  X(Img, BOSS11, "IMAGE/BOSS/BOSS11.BMP")     \
  X(Img, BOSS11_1, "IMAGE/BOSS/BOSS11_1.BMP") \
  X(Img, BOSS11_2, "IMAGE/BOSS/BOSS11_2.BMP") \
  X(Img, BOSS11_3, "IMAGE/BOSS/BOSS11_3.BMP") \
  X(Img, BOSS31, "IMAGE/BOSS/BOSS31.BMP")     \
  X(Img, BOSS41, "IMAGE/BOSS/BOSS41.BMP")     \
  X(Img, BOSS41_1, "IMAGE/BOSS/BOSS41_1.BMP") \
  X(Img, BOSS41_2, "IMAGE/BOSS/BOSS41_2.BMP") \
  X(Img, BOSS41_3, "IMAGE/BOSS/BOSS41_3.BMP") \
  X(Img, BOSS51, "IMAGE/BOSS/BOSS51.BMP")     \
  X(Img, BOSS71, "IMAGE/BOSS/BOSS71.BMP")     \
  X(Img, BOSS71_1, "IMAGE/BOSS/BOSS71_1.BMP") \
  X(Img, BOSS71_2, "IMAGE/BOSS/BOSS71_2.BMP") \
  X(Img, BOSS71_3, "IMAGE/BOSS/BOSS71_3.BMP") \
  X(Img, BOS111, "IMAGE/BOSS/BOS111.BMP")     \
  X(Img, BOS511, "IMAGE/BOSS/BOS511.BMP")     \
  X(Img, VAL16241, "IMAGE/VAL16241.BMP")      \
  X(Img, VAL20241, "IMAGE/VAL20241.BMP")      \
  X(Img, VALL20, "IMAGE/VALL20.BMP")          \
  X(Img, VAL201, "IMAGE/VAL201.BMP")          \
  X(Img, VAL401, "IMAGE/VAL401.BMP")          \
  X(Img, VAL402, "IMAGE/VAL402.BMP")          \
  X(Img, VAL402Spare, "IMAGE/VAL402.BMP")     \
  X(Img, VAL404, "IMAGE/VAL404.BMP")          \
  X(Img, VAL405, "IMAGE/VAL405.BMP")          \
  X(Img, VAL40L, "IMAGE/VAL40L.BMP")          \
  X(Img, VAL40L1, "IMAGE/VAL40L1.BMP")        \
  X(Img, VAL40L2, "IMAGE/VAL40L2.BMP")        \
  X(Img, ZAL20, "IMAGE/ZAL20.BMP")            \
  X(Img, VAL15L, "IMAGE/VAL15L.BMP")          \
  X(Img, VAL151L, "IMAGE/VAL151L.BMP")        \
  X(Img, VAL30L, "IMAGE/VAL30L.BMP")          \
  X(Img, VAL20, "IMAGE/VAL20.BMP")            \
  X(Img, VALARM11, "IMAGE/VALARM11.BMP")      \
  X(Img, VALARM12, "IMAGE/VALARM12.BMP")      \
  X(Img, VALARM31, "IMAGE/VALARM31.BMP")      \
  X(Img, VALARM32, "IMAGE/VALARM32.BMP")      \
  X(Img, VALARM33, "IMAGE/VALARM33.BMP")      \
  X(Img, VALARM34, "IMAGE/VALARM34.BMP")      \
  X(Img, VALARM51, "IMAGE/VALARM51.BMP")      \
  X(Img, VALARM70, "IMAGE/VALARM70.BMP")      \
  X(Img, VALARM7, "IMAGE/VALARM7.BMP")        \
  X(Img, VALARM71, "IMAGE/VALARM71.BMP")      \
  X(Img, VALARM72, "IMAGE/VALARM72.BMP")      \
  X(Img, VALARM73, "IMAGE/VALARM73.BMP")      \
  X(Img, VALARM74, "IMAGE/VALARM74.BMP")      \
  X(Img, VALARM75, "IMAGE/VALARM75.BMP")      \
  X(Img, VAL20w, "IMAGE/VAL20w.BMP")          \
  X(Img, VAL21w, "IMAGE/VAL21w.BMP")          \
  X(Img, VAL30w, "IMAGE/VAL30w.BMP")          \
  X(Img, VALL301, "IMAGE/VALL301.BMP")        \
  X(Img, VALL3011, "IMAGE/VALL3011.BMP")      \
  X(Img, VALL3013, "IMAGE/VALL3013.BMP")      \
  X(Img, VALL3014, "IMAGE/VALL3014.BMP")      \
  X(Img, VALL3015, "IMAGE/VALL3015.BMP")      \
  X(Img, VALL3016, "IMAGE/VALL3016.BMP")      \
  X(Img, VAL3015A, "IMAGE/VAL3015A.BMP")      \
  X(Img, VAL3016A, "IMAGE/VAL3016A.BMP")      \
  X(Img, VALL3017, "IMAGE/VALL3017.BMP")      \
  X(Img, VALL3018, "IMAGE/VALL3018.BMP")      \
  X(Img, VAL3017A, "IMAGE/VAL3017A.BMP")      \
  X(Img, VAL3018A, "IMAGE/VAL3018A.BMP")      \
  X(Img, VALL302, "IMAGE/VALL302.BMP")        \
  X(Img, VALL3019, "IMAGE/VALL3019.BMP")      \
  X(Img, VALL3020, "IMAGE/VALL3020.BMP")      \
  X(Img, MESO1, "IMAGE/MESO1.BMP")            \
  X(Img, ZFIRE1, "IMAGE/ZFIRE1.BMP")          \
  X(Img, ZFIRE2, "IMAGE/ZFIRE2.BMP")          \
  X(Snd, SHOT, "SOUND/SHOT.WAV")              \
  X(Snd, BOM, "SOUND/BOM.WAV")                \
  X(Img, Kiti01, "IMAGE/BACK/Kiti01.BMP")     \
  X(Img, BBACK1S, "IMAGE/BACK/BBACK1S.BMP")   \
  X(Img, BBACK2S, "IMAGE/BACK/BBACK2S.BMP")   \
  X(Img, BBACK3S, "IMAGE/BACK/BBACK3S.BMP")   \
  X(Img, BBACK4S, "IMAGE/BACK/BBACK4S.BMP")   \
  X(Img, BBACK5S, "IMAGE/BACK/BBACK5S.BMP")   \
  X(Img, BBACK6S, "IMAGE/BACK/BBACK6S.BMP")   \
  X(Img, BBACK8S, "IMAGE/BACK/BBACK8S.BMP")   \
  X(Img, TITLEC, "IMAGE/TITLEC.BMP")          \
  X(Img, TEPX1, "IMAGE/TEPX1.BMP")            \
  X(Img, TEPX2, "IMAGE/TEPX2.BMP")            \
  X(Img, LEVEL0, "IMAGE/LEVEL0.BMP")          \
  X(Img, LEVEL1, "IMAGE/LEVEL1.BMP")          \
  X(Img, CONTINU1, "IMAGE/CONTINU1.BMP")

// Turns one row into an extern declaration of prefix##name, so X(Img, COIN1, ...) becomes extern
// int ImgCOIN1; the path argument is dropped, so editing a path changes no declaration. Renaming a
// row's name renames its global, and every routine that spells the old name, such as the &ImgRAY1
// entries of the missile table or ImgFBOM1 in the bomb drawer, stops compiling until it is
// updated.
#define ZV_DECLARE_ASSET_GLOBAL(prefix, name, path) extern int prefix##name;
// Running the table through the helper declares one global per row, VAL402Spare among them, in
// every file that includes this header; the #undef that follows keeps the helper's name out of
// those files. C++ allows the same extern declaration twice, so two rows with the same prefix and
// name would not be caught by this expansion.
ZV_ASSET_LOADS(ZV_DECLARE_ASSET_GLOBAL)
#undef ZV_DECLARE_ASSET_GLOBAL

enum class AssetKind { Picture, Sound };

// One step of the start-up load: a path, how to load it, and where to put the slot it gets. The
// row holds the global's address rather than its value, so the int the drawers read is the very
// one the load updates; the row's place in kAssetLoads, not anything in this struct, fixes which
// slot it receives.
struct AssetLoad {
  // Decides which loader handles the path and which failure value the global is left with. Since a
  // loaded picture's slot is always 3 or more, a picture global that reads 0 can only mean its
  // load failed, so testing against 0 tells the two apart.
  AssetKind kind;
  // Relative file path, folder first, with forward slashes; the table's rows use the folders
  // IMAGE, IMAGE/ZAKU, IMAGE/BOSS, IMAGE/BACK and SOUND. Letter case differs between rows (Kiti01,
  // VAL20w, against the all-capitals majority), so on a case-sensitive file system each file must
  // be stored with exactly the spelling given here.
  const char* path;
  // Must point at a global with static storage, because the row outlives the call that reads it
  // and the drawers read the same int for the whole run. Worked case: the two sound rows sit
  // between ZFIRE2 and Kiti01, but only pictures are counted for sprite slots, so Kiti01's slot is
  // ZFIRE2's plus one, and moving a sound row anywhere in the table shifts no picture's slot.
  int* global;  // receives the slot number (0, or -1 for a sound, when the load fails)
};

// The load table in load order (240 rows: 238 pictures and 2 sounds).
extern const AssetLoad kAssetLoads[];
// Length of kAssetLoads. The array is declared here without a bound, so files that include this
// header cannot take its size with sizeof or std::size and must use this count. A loop over
// indices 0 to kAssetLoadCount - 1 visits each row once; an index of kAssetLoadCount or more reads
// past the array.
extern const int kAssetLoadCount;

// Start-up: screen, view rectangle, every picture and sound, high score, a new game's state,
// and the title as the first scene. The pictures are decoded on worker threads meanwhile and
// put in their slots in the table's order.
void LoadAssets();
