/*
 * Lays out the wordings as one constexpr array, built with a macro that is undefined again right
 * after it. An entry's position has to equal the number of its key, because EnglishOf here and
 * WordingOf in ScreenTexts.cpp index the array by key instead of searching it. As an inline
 * variable the table is a single object shared by every source file that includes this header. Its
 * texts are string literals, so the pointers handed out stay valid for the whole run.
 */
#pragma once
// The wording of every key of ScreenText, English beside Turkish. Read through Say(); the
// English is also at hand at compile time for the names other code compares with.
#include <cstddef>
#include <iterator>

#include "game/language/ScreenTexts.h"

namespace game {

// The key is written once and used twice, as the enumerator and, through #key, as its own name, so
// the two cannot drift apart. WORDING(AdClose, "Close", "Kapat") becomes
// Wording{ScreenText::AdClose, "AdClose", "Close", "Kapat"}.
#define WORDING(key, english, turkish) Wording{ScreenText::key, #key, english, turkish}

// A new text needs its key before Count in ScreenText and its entry at the same place here; the
// static_assert in ScreenTexts.cpp stops the build when one is missing or out of order. It does
// not look at the texts, so tags and placeholders must be matched by hand. FillIn goes by number,
// so a mark may move: StunNotice has {0} near the end in English and mid-sentence in Turkish.
// Rewording an English text also changes what SayEnglish matches.
inline constexpr Wording kScreenTexts[] = {
    WORDING(NoFreeAmmoSlot, "You need <b>1</b> free ammo slot.", "<b>1</b> boş mermi yuvasına ihtiyacın var."),
    WORDING(BringGunForBullet, "Bring your gun with you for add bullet!", "Mermi eklemek için silahını yanında getir!"),
    WORDING(StunNotice, "<i>Bazu Bazu Kelmo</i> is gone for <b>{0}</b>.",
            "<i>Bazu Bazu Kelmo</i> <b>{0}</b> boyunca ortadan kayboldu."),
    WORDING(StunMinutes, "{0} minutes", "{0} dakika"),
    WORDING(StunSeconds, "{0} seconds", "{0} saniye"),
    WORDING(NoRewardedAd, "<i>Sorry, a rewarded ad isn't available right now.<br>Please try again later.</i>",
            "<i>Üzgünüz, şu anda ödüllü reklam yok.<br>Lütfen daha sonra tekrar dene.</i>"),
    WORDING(InsufficientBalance, "Insufficient Balance!", "Yetersiz Bakiye!"),

    WORDING(LookSensitivity, "Look Sensitivity: {0}", "Bakış Hassasiyeti: {0}"),
    WORDING(RunTimeLost, "LOSER", "KAYBEDEN"),
    WORDING(RunTimes,
            "<color=#FFF928><size=30>Best Time:</size> {0}</color>\n<color=#FFFFFF><size=30>Last Time:</size> {1}</color>",
            "<color=#FFF928><size=30>En İyi Süre:</size> {0}</color>\n<color=#FFFFFF><size=30>Son Süre:</size> {1}</color>"),
    WORDING(BakeCountdown, "{0}<size=25>sec</size>", "{0}<size=25>sn</size>"),
    WORDING(DetectorTitle, "<b>METAL DETECTOR</b>", "<b>METAL DEDEKTÖRÜ</b>"),
    WORDING(TestCornerSign, "TEST OBJECTS", "TEST NESNELERİ"),

    WORDING(IntroTagline, "<i>Something walks the farm at night.</i>", "<i>Geceleri çiftlikte bir şey dolaşıyor.</i>"),
    WORDING(IntroSkip, "SKIP  >>", "GEÇ  >>"),

    WORDING(CaptionFoundYou, "[it found you]", "[seni buldu]"),
    WORDING(CaptionChaseMusic, "[chase music]", "[kovalamaca müziği]"),
    WORDING(CaptionVoiceCalls, "[a voice calls out]", "[bir ses sesleniyor]"),
    WORDING(CaptionFootsteps, "[footsteps nearby]", "[yakında ayak sesleri]"),
    WORDING(CaptionHeavyBreathing, "[heavy breathing]", "[ağır nefes sesi]"),
    WORDING(CaptionHeartPounds, "[your heart pounds]", "[kalbin küt küt atıyor]"),
    WORDING(BystanderSpeaker, "Market woman: ", "Pazarcı kadın: "),
    WORDING(BystanderFreshEggs, "Fresh eggs, fresh flour... few buyers after dark.",
            "Taze yumurta, taze un... Hava kararınca alıcı az."),
    WORDING(BystanderWoods, "Don't go into the woods tonight.", "Bu gece ormana girme."),
    WORDING(BystanderScreamed, "Did you hear that? It screamed again.", "Duydun mu? Yine çığlık attı."),

    WORDING(CounterEgg, "Egg", "Yumurta"),
    WORDING(CounterFlour, "Flour", "Un"),
    WORDING(CounterWhisk, "Whisk", "Çırpıcı"),
    WORDING(CounterDough, "Dough", "Hamur"),
    WORDING(CounterWood, "Wood", "Odun"),
    WORDING(CounterBoxes, "Boxes", "Kutular"),
    WORDING(CounterDig, "Dig", "Kazı"),
    WORDING(CounterMetalThings, "Metal Things", "Metal Parçalar"),
    WORDING(CounterWireSpool, "Wire Spool", "Kablo Makarası"),
    WORDING(CounterBatteryPack, "Battery Pack", "Pil Paketi"),
    WORDING(CounterElectronicCard, "Electronic Card", "Elektronik Kart"),

    WORDING(TipWardrobe, "Hide in the wardrobe when it hunts you", "Seni avlarken dolaba saklan"),
    WORDING(TipRevolver, "A revolver shot stuns it for a while", "Bir tabanca atışı onu bir süre sersemletir"),
    WORDING(TipBreath, "Run when you hear it breathe behind you", "Arkanda nefesini duyunca koş"),
    WORDING(TipFurnace, "Keep an eye on the furnace: burnt pide sells for nothing",
            "Fırına göz kulak ol: yanık pide para etmez"),
    WORDING(TipDetector, "The metal detector beeps faster near the treasure",
            "Metal dedektörü hazineye yaklaştıkça daha hızlı öter"),

    WORDING(AdClose, "Close", "Kapat"),
    WORDING(AdRewardIn, "Reward in {0} s", "Ödül {0} sn sonra"),
    WORDING(AdRewardEarned, "Reward earned", "Ödül kazanıldı"),
    WORDING(ReviewThanks, "Thanks for rating", "Puan verdiğin için teşekkürler"),
};

#undef WORDING

// The English text of a key, at compile time.
constexpr const char* EnglishOf(ScreenText key) {
  // The enumerators count up from 0 without gaps, so the value serves as the index: NoFreeAmmoSlot
  // is 0 and StunNotice is 2.
  const auto i = static_cast<size_t>(key);
  // Count and anything beyond it get an empty text instead of a read past the array. The index is
  // unsigned, so this one comparison covers the whole range.
  return i < std::size(kScreenTexts) ? kScreenTexts[i].english : "";
}

}  // namespace game
