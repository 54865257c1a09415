// The results screen, made from "Prefab/End" inside the tower when a run ends. It commits the run to
// the save (level, coins, lifetime coins, finished runs), then counts the run's coins and its
// distance up on its labels, marks new coin and distance records, sends the first-finish and distance
// analytics events and shows the level-end interstitial, and offers two rewarded adverts: the x-coins
// button (the run's coins four times over) and the award button (a lucky-bag draw). It slides its side
// button groups in and out when the page manager asks.
//
// New records are kept even when the screen is left before its count-ups end (Kasuj settles them).
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/ui/UIWidget.h"

class End : public sky::Component {
public:
    static sky::Ref<End> instance;  // the screen shown last; test that it exists before use

    sky::Ref<sky::SceneObject> awardBtn;
    sky::Ref<sky::Transform> Btn2Duble;
    sky::Ref<sky::Transform> OrginRight, OrginLeft;
    float OrginY = 3000;  // the holders' height under the screen anchors, in the anchors' units
    sky::Ref<sky::Transform> Btn_R, Btn_L;
    std::vector<sky::TweenHandle> Tweens;  // slots 0 and 1: the slides of Btn_R and Btn_L
    sky::Ref<sky::UILabel> CoinLabel, DystanceLabel;
    sky::Ref<sky::UILabel> CoinRecLabel, DystRecLabel;
    sky::Ref<sky::UILabel> RecordCoinOpis, RecordDystOpis;
    sky::Ref<sky::SceneObject> NaliczanieObj;  // carries the distance count-up sound
    sky::Ref<sky::UISprite> PrelTlo;
    sky::Ref<sky::Transform> WKolkoObj, ZBokuObj;
    float TotalCoinTemp = 0;  // the coin total before the commit
    int CoinCountT = 0;
    int DystansCountT = 0;
    sky::Ref<sky::Transform> KontPrinc;
    sky::Ref<sky::Animator> AnimP;
    sky::TweenHandle TwenDyst;

    // Slides the side groups in (after 0.3 s) and out.
    void Play();
    void Exit();
    // Destroys the side groups (they sit under the screen anchors) and settles the records.
    void Kasuj();
    // Starts the count-up of a finished run.
    void Naliczaj();
    void ClickAward();
    // The x-coins reward: the run's coins four times over.
    void BylPodwajacz();
    void SaveDistance();
    void KAsujTweeny();
    void ShowBtn();
    void ShowAds();

    int getCoinCount() const { return CoinCountT; }
    void setCoinCount(int value);
    int getDystansCount() const { return DystansCountT; }
    void setDystansCount(int value);

    // The distance band of the analytics event: -1 below 100 m, then 0 to 7.
    static int GetLevel(float metres);

    bool countedUp() const { return countedUp_; }

    void onEnable() override;
    void onStart() override;

private:
    sky::Routine NaliczanieE();
    sky::Routine WlaczNaliczanie();
    sky::Routine NaliczanieMonet();
    sky::Routine NaliczanieDystansu();
    sky::Routine podwajacz();
    void StworzPrinc();
    void NaKoniecMonect();
    void NaKoniecDyst();
    void CoinRekord();
    void RekordDystans();
    void award();
    void sourceOn(sky::SceneObject* holder, bool on, float pitch = -1);

    bool committed_ = false;     // the run was committed to the save
    bool coinsSettled_ = false;  // the coin record was looked at
    bool distSettled_ = false;   // the distance record was looked at
    bool countedUp_ = false;     // the whole count-up ran
    int runCoins_ = 0;           // the run's coins at the commit
    int runMetres_ = 0;          // the run's metres at the commit
};

// The x-coins button: asks for the rewarded advert; its reward pays through the results screen.
class Btn2Duble : public sky::Component {
public:
    void OnClick();
};
