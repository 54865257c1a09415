// The game's one door to the publisher's SDK. Outgoing: commands, availability queries and analytics
// events, sent as static calls by name to one plug-in class through the engine's native bridge
// (sky::NativeBridge), and the placements, each with its rule for going ahead (the first field of the
// availability answer). Incoming: the SDK's messages to the bridge object "NativeCallSDK"
// (SDKCallNAT with a code), which run the reward a rewarded placement stored when it was asked for.
//
// A reward is granted only when the SDK's message of its code arrives, at most once per request, and
// only while what asked for it is still there: each request stores its action together with its
// owner, and the action is dropped when it runs or when its owner has gone.
//
// The music is muted while a rewarded advert may be showing: only when a rewarded query reached the
// SDK and its answer lets the advert show; the SDK's message for the placement unmutes it. The input
// mask is shown only when its command reached the SDK.
// stand-in: the asynchronous state queries (ThreadGetState), the banner timer, the timed interstitial
// and the developer keys that fake the SDK's messages
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "publisher/SingletonNew.h"

// The placement and command ids, as the SDK knows them.
struct ADsID {
    static constexpr const char* CollectDoubleCions = "0";
    static constexpr const char* BuyCions_6000 = "1";
    static constexpr const char* BuyCions_15000 = "2";
    static constexpr const char* BuyCions_80000 = "3";
    static constexpr const char* ResurgenceAds = "54";
    static constexpr const char* DoubleCions = "55";
    static constexpr const char* Retroactive = "56";
    static constexpr const char* Cions_100Ads = "57";
    static constexpr const char* Cions_200Ads = "58";
    static constexpr const char* Cions_400Ads = "59";
    static constexpr const char* Cions_1200Ads = "60";
    static constexpr const char* Lottery = "61";
    static constexpr const char* Trial = "62";
    static constexpr const char* AddHealth = "63";
    static constexpr const char* FreeGlod = "64";
    static constexpr const char* ResumHealth = "65";
    static constexpr const char* BossResumHealth = "66";
    static constexpr const char* BossNalotMeteo = "67";
    static constexpr const char* DoubleCoins = "68";
    static constexpr const char* DoubleAchievementCoins = "69";
    static constexpr const char* kefu = "100";
    static constexpr const char* GetSth = "101";
    static constexpr const char* OpenBannerTop = "104";
    static constexpr const char* Push = "105";
    static constexpr const char* InsertAD_01 = "106";
    static constexpr const char* OpenMap = "108";
    static constexpr const char* QuitGame = "111";
    static constexpr const char* CloseBanner = "112";
    static constexpr const char* Loading = "113";
    static constexpr const char* GameSuccesed = "114";
    static constexpr const char* OpenShop = "118";
    static constexpr const char* TrialShop = "119";
    static constexpr const char* Dialog = "120";
    static constexpr const char* Closed = "121";
    static constexpr const char* HealtPackage = "122";
    static constexpr const char* BossPackage = "123";
    static constexpr const char* OpenBannerBottom = "126";
    static constexpr const char* OpenOriginateBannerTop = "128";
    static constexpr const char* OpenOriginateBannerBottom = "129";
    static constexpr const char* InformationBoard = "132";
    static constexpr const char* MainIcon = "200";
    static constexpr const char* GameIcon = "201";
    static constexpr const char* initAndroid = "800";
    static constexpr const char* DontOpen = "暂不开放";
};

// The analytics event names.
struct MessageID {
    static constexpr const char* Scene_Stage_KaiPing = "Scene_Stage_KaiPing";
    static constexpr const char* Scene_Stage_JianKuang = "Scene_Stage_JianKuang";
    static constexpr const char* Scene_Stage_GameMain = "Scene_Stage_GameMain";
    static constexpr const char* Scene_Stage_FinishFirstGame = "Scene_Stage_FinishFirstGame";
    static constexpr const char* Envert_Buy_Weapon = "Envert_Buy_Weapon";
    static constexpr const char* Envert_Buy_Mount = "Envert_Buy_Mount";
    static constexpr const char* Envert_Buy_Grade = "Envert_Buy_Grade";
    static constexpr const char* Scene_Stage_Stroe = "Scene_Stroe_Main";
    static constexpr const char* Scene_Stage_StroeEquip = "Scene_Stroe_Equip";
    static constexpr const char* Scene_Stage_StroeProp = "Scene_Stroe_Prop";
    static constexpr const char* Scene_Stage_StroeShop = "Scene_Stroe_Shop";
    static constexpr const char* ReachDistance = "ReachDistance";
    static constexpr const char* PlayerLevels = "PlayerLevels";
};

class NativeCallSDK : public SingletonNew<NativeCallSDK> {
public:
    static constexpr const char* kTypeName = "NativeCallSDK";
    // The plug-in class the SDK's calls go to (the desktop plug-in, publisher/sdk, answers under it).
    static constexpr const char* kPluginClass = "com.skyburrow.publisher.NativeSdk";

    // A reward: what a rewarded placement does once the SDK says the advert was watched.
    using Action = std::function<void()>;
    // A stored reward and who asked for it; it runs only while its owner exists.
    struct StoredAction {
        Action run;
        sky::Ref<sky::Component> owner;
        bool hasOwner = false;
        explicit operator bool() const { return static_cast<bool>(run); }
    };

    // The public fields the screens and panels set and read (the bridge only keeps them).
    int index = -1;            // banner gate: banners only while 0
    float lastInterval = 0;    // real seconds at the last banner request
    int ShowLotteryCount = 0;  // results screens less shop visits by the shop-page button
    int propCount = 0;         // non-zero: the props panel offers the lucky bag
    int showPropCount = 0;     // props panels shown
    int startCount = 0;        // panels opened by the delayed start
    int enterMenuCount = 0;    // menu lucky-bag showings
    bool showLevelPackage = false;
    int playerIndex = 0;  // the trial dragon's id
    bool addHealth = false, magnet = false;
    bool isDelayStart = false;
    float dealyTime = 0;
    bool isBoardAds = false;
    std::string companyName;
    bool isShowMore = false;

    // The stored rewards, one slot per placement (ids 70 to 78 share UniversalAction).
    StoredAction ResurgenceAdsAction, DoubleCionsAction, RetroactiveAction, Cions_100AdsAction,
        Cions_200AdsAction, Cions_400AdsAction, Cions_1200AdsAction, StartLotteryAdsAction, TrialAdsAction,
        AddHealthAdsAction, FreeGlodAdsAction, ResumHealthAction, BossResumHealthAdsAction,
        BossNalotMeteoAdsAction, DoubleCoinsAdsAction, DoubleCoinsAchievementAdsAction, UniversalAction,
        NextAdsAction, LoadingSuccess, InitAndroidAction, _closeUI;

    // ---- the static wrappers of the plug-in's calls ----
    // Sends a command: (id, a1, a2) by the argument rule. True when it reached the SDK.
    static bool NatCallSDK(const std::string& id, const std::vector<std::string>& args = {});
    // Asks whether the placement `id` is available: the answer split on ",". A call that fails
    // answers "1". `reached`, when given, says whether the SDK answered.
    static std::vector<std::string> NatCallSDKReturnString(const std::string& id,
                                                           const std::vector<std::string>& args = {},
                                                           bool* reached = nullptr);
    // An analytics event with its name and four strings.
    static void NatCallSDKGameProgress(const std::string& name, const std::string& a1 = "",
                                       const std::string& a2 = "", const std::string& a3 = "",
                                       const std::string& a4 = "");
    static void NatCallSDKGameProgressKQSDK(const std::string& key, const std::string& value);

    // ---- placements: purchases (go ahead on "0") ----
    void CollectDoubleCions();
    void BuyCions_6000();
    void BuyCions_15000();
    void BuyCions_80000();
    // ---- rewarded placements (go ahead on "1", else the toast); `owner` is what asked ----
    // The revive advert: always sent; its answer only decides whether the music mutes.
    void ResurgenceAds(Action action, sky::Component* owner = nullptr);
    void DoubleCions(Action action, sky::Component* owner = nullptr);
    void Retroactive(Action action, sky::Component* owner = nullptr);
    void Cions_100Ads(Action action, sky::Component* owner = nullptr);
    void Cions_200Ads(Action action, sky::Component* owner = nullptr);
    void Cions_400Ads(Action action, sky::Component* owner = nullptr);
    void Cions_1200Ads(Action action, sky::Component* owner = nullptr);
    void StartLotteryAds(Action action, sky::Component* owner = nullptr);
    void TrialAds(Action action, sky::Component* owner = nullptr);
    void AddHealthAds(Action action, sky::Component* owner = nullptr);
    void FreeGlodAds(Action action, sky::Component* owner = nullptr);
    // Silent when unavailable (no toast).
    void ResumHealthPackage(Action action, sky::Component* owner = nullptr);
    void BossResumHealthAds(Action action, sky::Component* owner = nullptr);
    void BossNalotMeteoAds(Action action, sky::Component* owner = nullptr);
    void DoubleCoinsAds(Action action, sky::Component* owner = nullptr);
    void DoubleCoinsAchievementAds(Action action, sky::Component* owner = nullptr);
    // Ids "70" to "78", one shared slot.
    void UniversaAdslEvent(const std::string& id, Action action, sky::Component* owner = nullptr);
    void ShowNext(Action action, sky::Component* owner = nullptr);
    // ---- interstitials and commands ----
    void KaiPing();                                                // "103" on "1" or "3", then its event
    void PushGame();                                               // "105" on "1" or "3", with the mask
    void OpenMap();                                                // "108" on "1" or "3"
    void QuitGame();                                               // "111"
    void CloseBanner();                                            // "112"
    void Loading(Action action, sky::Component* owner = nullptr);  // "113"
    void GameSuccessed();                                          // "114" on "1" or "3", with the mask
    void OpenShop();                                               // "118" on "1" or "3", with the mask
    void TrialShop();                                              // "119" on "1" or "3", with the mask
    void Show();                                                   // TrialShop on the instance
    void DialogAds();                                              // "120" on "1"
    void ClosedAds();                                              // "121" on "1"
    void AddHealthPackage();                                       // "122" on "1"
    void BossPackage();                                            // "123" on "1"
    void InformationBoard();  // "132" while "StartAdsTime" is 1, on "1" or "3", with the mask
    void ShowMain();          // "200"
    void ShowGame();          // "201"
    void InitAndroid(Action action, sky::Component* owner = nullptr);  // "800"
    void UniversalEvent(const std::string& id);                        // any id, on "1"
    void NatCallSDKAction(Action closeUI, const std::string& id, sky::Component* owner = nullptr);

    // ---- messages from the SDK ----
    // An event: a code, then fields separated by "|" (only the code is read).
    void SDKCallNAT(std::string text);
    void GetCompanyName(std::string name);
    void LoadSuccessed();

    void onStart() override;

private:
    // Runs a stored reward once: the slot is emptied first, and an owner that has gone runs nothing.
    static void runOnce(StoredAction& slot);
    static StoredAction store(Action action, sky::Component* owner);
    // The rewarded family: ask; on "1" store and send (and mute), else the toast when `toast`.
    void rewarded(const char* id, StoredAction& slot, Action action, sky::Component* owner,
                  bool toast = true);
    // The interstitial family: ask; on "1" (or "3" when `orThree`) send, and show the mask when `mask`.
    bool interstitial(const char* id, bool orThree, bool mask);
    void purchase(const char* id);
    StoredAction* slotOf(int code);
};
