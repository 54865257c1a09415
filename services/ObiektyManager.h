#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

// The shared registry: the object templates that many parts spawn into the pools (explosions,
// splinters, debris, scorch marks, splats, popups, the dragon's shot), the two menu materials whose
// textures are released for the length of a run, and the current text table with its fonts. It
// also answers how far a point is from the dragon. It holds references only: spawning and
// despawning are the callers' business.
//
// The text table: 200 rows, one fixed meaning per row, filled from one of seven text sets. Every
// rebuild in this game asks for set 6 (Simplified Chinese); the chosen language only picks the flag
// and the title logo. A rebuild raises FontCheck, on which every enabled label refreshes.
class ObiektyManager : public sky::Component {
public:
    // Raised at the end of each text table rebuild.
    static sky::Event<> FontCheck;
    sky::FontPtr font;  // nothing reads it
    static sky::Ref<ObiektyManager> instance;

    sky::TemplateRef Partikle_puff;            // white puff
    sky::TemplateRef Partikle_blood;           // blood burst
    sky::TemplateRef KrewSprite;               // small blood splat
    sky::TemplateRef KrewBigSprite;            // large blood splat
    sky::TemplateRef CoinPhysics;              // coin thrown out of a killed enemy
    sky::TemplateRef PociskPref;               // the dragon's shot
    sky::TemplateRef PartiklePExplo;           // explosion
    sky::TemplateRef PartiklePExplo2;          // second explosion
    std::vector<sky::FontPtr> FONTY;           // the game's fonts; a rebuild visits one material each
    std::vector<sky::MaterialPtr> F_Material;  // entry i: the font material of language i
    int SacingY = 0;                           // nothing reads it
    sky::FontPtr WybranyFont;                  // nothing reads it
    // The current text table: 200 rows, one fixed meaning each (the ones the code reads are named in
    // services/TextSets.h: textrows).
    std::vector<std::string> Teksty = std::vector<std::string>(200);
    sky::TemplateRef Wykrzyknik;    // exclamation marker
    sky::TemplateRef ChoinkaP;      // fir tree
    sky::TemplateRef CzDomek;       // house debris
    sky::TemplateRef PartDrewno_;   // wood splinters
    sky::TemplateRef PartStone_;    // stone splinters
    sky::TemplateRef RycerzDeth;    // fallen-enemy body
    sky::TemplateRef PartOwca_;     // sheep burst
    sky::TemplateRef ExploSpalony;  // burnt, black explosion
    sky::TemplateRef Plamka;        // scorch mark
    sky::TemplateRef PlamkaGrad;    // gradient scorch mark
    sky::MaterialPtr MenuTlo;       // menu background
    sky::MaterialPtr Cyfry_FontM;   // digit font
    sky::TemplateRef Bonus_1;       // reward popup
    sky::TemplateRef CoinLataO;     // the flying pickup of a placed coin, loaded at creation

    // Templates used in bursts, loaded on first read and kept; a failed load is tried again next read.
    const sky::TemplateRef& PartDSmal();     // small dust puff
    const sky::TemplateRef& PartDym();       // smoke
    const sky::TemplateRef& Bonusss();       // power-up package
    const sky::TemplateRef& BombaNuke();     // nuke blast
    const sky::TemplateRef& Meteor();        // meteor of the meteor shower
    const sky::TemplateRef& PExploLiscie();  // leaf burst

    // The menu background and digit textures, loaded for the menus and released for a run.
    void LoadTextureAtlas();
    void UnloadTextureAtlas();

    // Straight-line distance in world units (all three axes) from `Pozycja` to the dragon; 500 while
    // there is no dragon, so far sounds stay quiet rather than silent.
    static float OdlegloscOdP(sky::Vec3 Pozycja);
    // The dragon's transform as the run controller holds it (Master.Player), or nullptr. The run
    // controller hands this reader down when it is created, so the registry never reaches up into
    // the run; without it there is no dragon.
    static const sky::Transform* (*dragon)();

    // Row `row` of the current text table; empty without a registry or outside the table.
    static std::string text(int row);

    // Rebuilds the text table from set `Lang` (0..6; anything else leaves it empty), gives that
    // language's font material its texture and clears the others, then raises FontCheck.
    void SetupLanguage(int Lang);

    void onCreate() override;
    void onStart() override;

private:
    sky::Routine rebuildLater();

    sky::TemplateRef PartDSmalT, PartDymTT, BonusssT, BombaNukeT, MeteorT, PExploLiscieT;
};
