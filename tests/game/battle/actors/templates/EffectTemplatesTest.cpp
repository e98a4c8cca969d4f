// The effects and explosions as the template registry builds them: where they stand, what they show, how
// their tweens move and which of them stop while the battle is paused, the draws they take, the explosions'
// damage, and the survivor's quips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AssetsSound.h"
#include "AssetsTextureFont.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/EntityEngine.h"
#include "framework/math/Angle.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/ExplosionCom.h"
#include "game/battle/actors/components/SpeechCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/TemplateTestSupport.h"
#include "game/battle/actors/templates/effects/BloodExplosion.h"
#include "game/battle/actors/templates/effects/CoinEffect.h"
#include "game/battle/actors/templates/effects/CriticalHit.h"
#include "game/battle/actors/templates/effects/FullScreenHurtEffect.h"
#include "game/battle/actors/templates/effects/MarthaExplosionEffect.h"
#include "game/battle/actors/templates/effects/NewWave.h"
#include "game/battle/actors/templates/effects/NukeExplosionEffect.h"
#include "game/battle/actors/templates/effects/RandomMessageEffect.h"
#include "game/battle/actors/templates/effects/SporeSpawnEffect.h"
#include "game/battle/actors/templates/effects/WaveEnded.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "platform/scene/Text.h"
#include "platform/sound/SoundManager.h"
#include "platform/texture/BitmapFont.h"

namespace {

using templatetest::componentOrder;
using templatetest::drawsSince;
using templatetest::imageOf;
using templatetest::nextDrawIs;

// One row of expectations per template, shared by the tests below. The flags in a row also steer
// the tests: they choose the factory call, the components expected and what a pause should do.
struct Member {
    const char* name;
    TemplateType type;
    // True sends the row through createExplosion, which takes no direction, and makes the first
    // test expect an ExplosionCom after the TimeToLiveCom.
    bool explosion;
    int z;
    // The lifetime in the TimeToLiveCom, not the length of the tweens: FullScreenHurtEffect is
    // given 2 s although its fade is over after 0.25 s.
    double seconds;
    // The image on the root, or those of its children in drawing order.
    std::vector<std::string> images;
    // Whether the effect's tweens stand still while the actor space is inactive. The pause test
    // requires listed rows to stay exactly as they were and the others to have moved.
    bool listed;
    // How many random numbers making the effect takes: one where a scale or the quip's line is
    // drawn, otherwise none. A changed count would shift every later draw of the battle.
    int draws;
};

// The list is a function-local static, built at the first call and kept until the program ends, so
// the pause test can hold pointers to its rows.
const std::vector<Member>& members() {
    // clang-format off
    static const std::vector<Member> list = {
        {"NewWave", TemplateType::of<NewWave>(), false, 7, 3, {"NewWave"}, false, 0},
        {"WaveEnded", TemplateType::of<WaveEnded>(), false, 7, 3, {"WaveComplete"}, false, 0},
        {"FullScreenHurtEffect", TemplateType::of<FullScreenHurtEffect>(), false, 7, 2, {"Red"}, true, 0},
        {"CriticalHit", TemplateType::of<CriticalHit>(), false, 7, 2, {"CriticalHit"}, true, 0},
        {"CoinEffect", TemplateType::of<CoinEffect>(), false, 7, 2, {"Coin"}, false, 0},
        {"BloodExplosion", TemplateType::of<BloodExplosion>(), false, 7, 3,
         {"BloodMist", "Explosion", "Shockwave"}, true, 1},
        {"SporeSpawnEffect", TemplateType::of<SporeSpawnEffect>(), false, 7, 5,
         {"BloodMist", "SpawnSpray0", "Shockwave"}, true, 1},
        {"RandomMessageEffect", TemplateType::of<RandomMessageEffect>(), false, 5, 6, {""}, true, 1},
        {"NukeExplosionEffect", TemplateType::of<NukeExplosionEffect>(), true, 7, 3, {"Nuke0", "Nuke1"}, true, 0},
        {"MarthaExplosionEffect", TemplateType::of<MarthaExplosionEffect>(), true, 7, 5,
         {"MarthaMist", "MarthaExplosion", "Shockwave"}, true, 1},
    };
    // clang-format on
    return list;
}

// Each test gets a fresh fixture and battle, so nodes, tweens and the draw cursor do not carry
// over from one test to the next. Within a test the effects pile up in the same engine, and make()
// returns the one added last.
class EffectTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { battle.startWith({}); }

    // The member made through the registry at (x, y), as the engine's newest entity.
    Entity* make(const Member& member, double x = 111, double y = 222) {
        // Effects are given the direction (5, -7) on purpose: a template that began to use it
        // would show up in the position and rotation checks of the first test.
        if (member.explosion)
            battle.factories().createExplosion(member.type, x, y);
        else
            battle.factories().createEffect(member.type, x, y, 5, -7);
        return battle.engine().entityList.tail;
    }
    // Finds the row by its type, so that the right factory method is called. A type without a row
    // gives nullptr, which the callers dereference unchecked, so a new template needs its row in
    // members() first.
    Entity* make(TemplateType type, double x = 111, double y = 222) {
        for (const Member& member : members()) {
            if (member.type == type)
                return make(member, x, y);
        }
        return nullptr;
    }
    static platform::SceneNode& rootOf(Entity* effect) { return *effect->get<DisplayCom>()->instance; }
    // Exactly `seconds` of battle in one frame.
    void run(double seconds) { battle.step(1, static_cast<int>(std::lround(seconds * 1000))); }

    ActorEngineFixture battle{/*seed*/ 11};
};

TEST_F(EffectTemplatesTest, EveryMemberStandsAtItsPointWithItsImagesLayerAndLifetime) {
    for (const Member& member : members()) {
        SCOPED_TRACE(member.name);
        // The cursor is read right before the effect is made and compared right after, so that
        // only the draws of the making are counted.
        const int before = Random::cursor();
        Entity* effect = make(member);
        EXPECT_EQ(drawsSince(before), member.draws);
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(effect->pool, nullptr);
        // The order matters as well as the set: the display comes first, the lifetime second, and
        // an ExplosionCom or SpeechCom third where there is one.
        std::vector<ClassKey> order = {ClassKey::of<DisplayCom>(), ClassKey::of<TimeToLiveCom>()};
        if (member.explosion)
            order.push_back(ClassKey::of<ExplosionCom>());
        if (member.type == TemplateType::of<RandomMessageEffect>())
            order.push_back(ClassKey::of<SpeechCom>());
        EXPECT_EQ(componentOrder(*effect), order);
        EXPECT_EQ(effect->get<DisplayCom>()->z, member.z);
        EXPECT_EQ(effect->get<TimeToLiveCom>()->seconds, member.seconds);

        const platform::SceneNode& root = rootOf(effect);
        EXPECT_FLOAT_EQ(root.x, 111);  // the direction (5, -7) changes nothing
        EXPECT_FLOAT_EQ(root.y, 222);
        EXPECT_EQ(root.rotation, 0);
        // A single entry means the root itself shows the image. For RandomMessageEffect that entry
        // is empty, so this branch checks that its root has no image; its text child is covered by
        // the quip test.
        if (member.images.size() == 1) {
            EXPECT_EQ(imageOf(root), member.images[0]);
        } else {
            EXPECT_EQ(imageOf(root), "");
            // An ASSERT, because the loop below indexes the children by the length of the expected
            // list and must not run past them.
            ASSERT_EQ(root.numChildren(), member.images.size());
            for (std::size_t i = 0; i < member.images.size(); ++i)
                EXPECT_EQ(imageOf(*root.childAt(i)), member.images[i]);
        }
    }
}

// The values the nodes start from, and where their tweens end, at the end of the longest tween.
TEST_F(EffectTemplatesTest, TheTweensRunFromTheStartValuesToTheEndValues) {
    // scale stands for both axes. x and y are relative to the parent, which is why the child rows
    // hold 0 or -16 where the root rows hold the effect's own point, 111 and 222.
    struct Node {
        float scale, alpha, x, y, rotation;
    };
    struct Case {
        TemplateType type;
        // The index into the root's children, in the same order as the images in members().
        int child;  // -1: the root
        Node start;
        Node end;
        // When the node's longest tween ends, counted from the making. It can differ between
        // children of one effect: the shockwave of BloodExplosion is done at 0.5 s, its mist at 3
        // s.
        double seconds;
    };
    const float spray = static_cast<float>(-Angle::PI * 0.5);
    nextDrawIs(22);  // every drawn scale takes its lower value
    const Case cases[] = {
        {TemplateType::of<NewWave>(), -1, {0, 1, 111, 222, 0}, {4, 0, 111, 222, 0}, 3},
        {TemplateType::of<WaveEnded>(), -1, {0, 1, 111, 222, 0}, {4, 0, 111, 222, 0}, 3},
        {TemplateType::of<FullScreenHurtEffect>(), -1, {100, 0.8f, 111, 222, 0}, {100, 0, 111, 222, 0}, 0.25},
        {TemplateType::of<CriticalHit>(), -1, {1, 1, 111, 222, 0}, {1, 0, 111, 172, 0}, 2},
        {TemplateType::of<CoinEffect>(), -1, {1, 1, 111, 222, 0}, {1, 0, 111, -178, 0}, 2},
        {TemplateType::of<BloodExplosion>(), 0, {1, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, 3},
        {TemplateType::of<BloodExplosion>(), 1, {0, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, 0.5},
        {TemplateType::of<BloodExplosion>(), 2, {0.1f, 1, 0, 0, 0}, {2, 0, 0, 0, 0}, 0.5},
        {TemplateType::of<SporeSpawnEffect>(), 0, {1, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, 3},
        {TemplateType::of<SporeSpawnEffect>(), 1, {0, 1, 0, -16, spray}, {1, 0, 0, -16, spray}, 2},
        {TemplateType::of<SporeSpawnEffect>(), 2, {0.1f, 1, 0, 0, 0}, {2, 0, 0, 0, 0}, 0.5},
        {TemplateType::of<NukeExplosionEffect>(), 0, {0, 1, 0, 0, 0}, {6, 0, 0, 0, 0}, 1},
        {TemplateType::of<NukeExplosionEffect>(), 1, {0, 1, 0, 0, 0}, {20, 0, 0, 0, 0}, 2},
        {TemplateType::of<MarthaExplosionEffect>(), 0, {1, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, 3},
        {TemplateType::of<MarthaExplosionEffect>(), 1, {0, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, 3},
        {TemplateType::of<MarthaExplosionEffect>(), 2, {0.1f, 1, 0, 0, 0}, {3, 0, 0, 0, 0}, 1},
    };
    auto expect = [](const platform::SceneNode& node, const Node& values) {
        EXPECT_FLOAT_EQ(node.scaleX, values.scale);
        EXPECT_FLOAT_EQ(node.scaleY, values.scale);
        // Alpha is compared with an absolute tolerance because most rows end at 0, where
        // EXPECT_FLOAT_EQ, which allows only a few float steps, would reject even a tiny rounding
        // remainder.
        EXPECT_NEAR(node.alpha, values.alpha, 1e-6);
        EXPECT_FLOAT_EQ(node.x, values.x);
        EXPECT_FLOAT_EQ(node.y, values.y);
        EXPECT_FLOAT_EQ(node.rotation, values.rotation);
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type.name() + " child " + std::to_string(test.child));
        Random::setCursor(Random::cursor() - 1);  // the same low draw for every effect
        Entity* effect = make(test.type);
        platform::SceneNode& root = rootOf(effect);
        platform::SceneNode& node =
            test.child < 0 ? root : *root.childAt(static_cast<std::size_t>(test.child));
        expect(node, test.start);
        // Stops 16 ms short to prove that the tween is not over early. For CriticalHit, eased over
        // 2 s, the alpha left is (0.016 / 2)^2 = 0.000064, small but well above the 1e-6 allowed
        // in expect. The two runs add up to exactly the full time, since run() rounds to whole
        // milliseconds.
        run(test.seconds - 0.016);
        EXPECT_GT(std::fabs(node.alpha - test.end.alpha), 0) << "still moving a frame before its end";
        run(0.016);
        expect(node, test.end);
    }
}

TEST_F(EffectTemplatesTest, EveryTweenEasesQuadraticallyOut) {
    // Both tweens last 2 s, so one sample at 1 s tells the easing apart from a linear one: the
    // label stands at 562.5 rather than 575, the coin at 300 rather than 400.
    Entity* label = make(TemplateType::of<CriticalHit>(), 300, 600);
    Entity* coin = make(TemplateType::of<CoinEffect>(), 300, 600);
    run(1);  // half way: 1 - (1 - 0.5)^2 = 0.75 of the way
    EXPECT_FLOAT_EQ(rootOf(label).y, 600 - 50 * 0.75);
    EXPECT_FLOAT_EQ(rootOf(label).alpha, 0.25f);
    EXPECT_FLOAT_EQ(rootOf(coin).y, 600 - 400 * 0.75);
    run(1);
    EXPECT_FLOAT_EQ(rootOf(label).y, 550);
    EXPECT_FLOAT_EQ(rootOf(coin).y, 200);
}

// A pause of the actor space freezes the listed tweens where they are; the banners and the coins play on.
// After the resume the listed ones go on from where they stood.
TEST_F(EffectTemplatesTest, APauseFreezesTheListedTweensAndNotTheOthers) {
    std::vector<std::pair<const Member*, Entity*>> made;
    for (const Member& member : members())
        made.emplace_back(&member, make(member));
    // Short enough that the fastest effect, the 0.25 s fade of FullScreenHurtEffect, is still
    // under way when the pause begins; a finished tween would look frozen whether it was listed or
    // not.
    run(0.1);
    // Takes the values that the tweens change: scale and alpha of the root and its children, and
    // the root's y for the labels that move upwards. The floats are later compared exactly, so
    // even the smallest movement during the pause counts.
    auto snapshot = [&]() {
        std::vector<std::vector<float>> values;
        for (const auto& [member, effect] : made) {
            const platform::SceneNode& root = rootOf(effect);
            std::vector<float> nodes = {root.scaleX, root.alpha, root.y};
            for (std::size_t i = 0; i < root.numChildren(); ++i)
                nodes.insert(nodes.end(), {root.childAt(i)->scaleX, root.childAt(i)->alpha});
            values.push_back(nodes);
        }
        return values;
    };
    const auto paused = snapshot();
    battle.space().setActive(false);
    run(0.5);
    const auto during = snapshot();
    battle.space().setActive(true);
    // A full second is needed for RandomMessageEffect: it was paused at 0.1 s and starts to grow
    // only at 1 s, so at 1.1 s it has just begun to change.
    run(1);
    const auto after = snapshot();
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(made[i].first->name);
        // Checks both directions at once: a listed effect must be unchanged, and one that is not
        // listed must have changed.
        EXPECT_EQ(during[i] == paused[i], made[i].first->listed);
        // Holds for every row: the listed tweens must move again after the resume, and the others
        // must still be playing.
        EXPECT_NE(after[i], during[i]);
    }
}

TEST_F(EffectTemplatesTest, TheDrawnScalesTakeOneOfTwoValuesSplitAtTheDrawsEdge) {
    struct Edge {
        TemplateType type;
        int k;  // the drawn table value, in hundredths
        float scale;
        double seconds;
    };
    // The pairs close in on each split from both sides. For the two explosions it lies above 0.78
    // and no higher than 0.80; for the spore spray 0.50 already gives the larger scale and 0.49
    // the smaller.
    const Edge edges[] = {
        {TemplateType::of<BloodExplosion>(), 80, 2, 0.5},
        {TemplateType::of<BloodExplosion>(), 78, 1, 0.5},
        {TemplateType::of<MarthaExplosionEffect>(), 80, 2, 3},
        {TemplateType::of<MarthaExplosionEffect>(), 78, 1, 3},
        {TemplateType::of<SporeSpawnEffect>(), 50, 2, 2},
        {TemplateType::of<SporeSpawnEffect>(), 49, 1, 2},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.type.name() + " " + std::to_string(edge.k));
        nextDrawIs(edge.k);
        Entity* effect = make(edge.type);
        run(edge.seconds);
        // Child 1 is the middle image of all three effects, the one whose scale is drawn. The
        // seconds in each row are the time its growth takes, so the end scale is read here.
        EXPECT_FLOAT_EQ(rootOf(effect).childAt(1)->scaleX, edge.scale);
    }
}

TEST_F(EffectTemplatesTest, TheExplosionsCarryTheirDamageAndOnlyTheNukeIsHeard) {
    Entity* nuke = make(TemplateType::of<NukeExplosionEffect>());
    const auto& blast = *nuke->get<ExplosionCom>();
    EXPECT_EQ(blast.enemyDamage, 100);
    EXPECT_EQ(blast.playerDamage, 0);
    EXPECT_EQ(blast.explosionIndex, ExplosionCom::RADIUS_INDEX_HUGE);
    EXPECT_EQ(ExplosionCom::RADIUS[blast.explosionIndex], 400);
    EXPECT_TRUE(battle.world().sound().isPlaying(AssetsSound::NUKE));
    // Silences the nuke first, so that the isAnyPlaying check further down can only be answered by
    // the Martha explosion.
    battle.world().sound().stopAll();

    Entity* burst = make(TemplateType::of<MarthaExplosionEffect>());
    const auto& martha = *burst->get<ExplosionCom>();
    EXPECT_EQ(martha.enemyDamage, 15);
    EXPECT_EQ(martha.playerDamage, 1);
    EXPECT_EQ(martha.explosionIndex, ExplosionCom::RADIUS_INDEX_BIG);
    EXPECT_FALSE(battle.world().sound().isAnyPlaying());
}

// The quip's line is floor(r * 38) of the list for one draw r; it appears at 1 s, is full size at 1.5 s and
// fades from 4.5 s to 5 s.
TEST_F(EffectTemplatesTest, TheQuipShowsTheDrawnLineAboveTheSurvivor) {
    const auto& lines = RandomMessageEffect::messages();
    for (int k : {5, 50, 99}) {
        SCOPED_TRACE(k);
        nextDrawIs(k);
        Entity* quip = make(TemplateType::of<RandomMessageEffect>(), 480, 320);
        const platform::SceneNode& root = rootOf(quip);
        ASSERT_EQ(root.numChildren(), 1u);
        // The text sits on a child with its own fixed scale and offset, while the root carries the
        // growing and fading, so the two scales multiply without disturbing each other.
        const platform::SceneNode& textNode = *root.childAt(0);
        const auto* text = textNode.getComponent<platform::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), lines[static_cast<std::size_t>(std::floor(k * 0.01 * 38))]);
        EXPECT_EQ(text->renderer().font, battle.world()
                                             .assets()
                                             .getAsset(AssetsTextureFont::FONTUIBATTLE)
                                             ->instanceAs<platform::BitmapFont>());
        EXPECT_EQ(text->renderer().hAlign, platform::HAlign::Left);
        EXPECT_EQ(text->renderer().vAlign, platform::VAlign::Middle);
        EXPECT_TRUE(text->autoSize());
        EXPECT_FLOAT_EQ(textNode.scaleX, 0.25f);
        EXPECT_FLOAT_EQ(textNode.x, -34);
        EXPECT_FLOAT_EQ(textNode.y, -52);

        EXPECT_EQ(root.scaleX, 0);
        templatetest::expectTimeline(battle, [&]() { return root.scaleX; },
                                     {{1, 0}, {0.25, 0.75f}, {0.25, 1}});
        // Goes on from the 1.5 s already played: 3 s more reach 4.5 s with full alpha, 4.75 s is
        // half way through the fade and leaves 1 - 0.75 = 0.25, and at 5 s the quip is gone.
        templatetest::expectTimeline(battle, [&]() { return root.alpha; },
                                     {{3, 1}, {0.25, 0.25f}, {0.25, 0}});
    }
    // TIME is the moment the fade ends; the lifetime in members() is 6 s, one second longer.
    EXPECT_EQ(RandomMessageEffect::TIME, 5);
}

// 38 lines in capitals, digits, spaces and ! ' ) . : ?; 34 of one line and 4 of two; no line longer than 45;
// one asking about wave 20; every character drawn by the battle's font.
TEST_F(EffectTemplatesTest, TheQuipsKeepToTheirForm) {
    const auto& lines = RandomMessageEffect::messages();
    ASSERT_EQ(lines.size(), 38u);
    const auto* font =
        battle.world().assets().getAsset(AssetsTextureFont::FONTUIBATTLE)->instanceAs<platform::BitmapFont>();
    ASSERT_NE(font, nullptr);
    const std::string marks = " !').:?";
    int twoLines = 0;
    int aboutWave20 = 0;
    std::set<std::string_view> distinct;
    for (std::string_view line : lines) {
        SCOPED_TRACE(std::string(line));
        distinct.insert(line);
        const auto breaks = std::count(line.begin(), line.end(), '\n');
        EXPECT_LE(breaks, 1);
        twoLines += breaks == 1 ? 1 : 0;
        std::size_t start = 0;
        // Walks the pieces between line breaks. min() turns the npos of the last piece into the
        // line's length, and start then passes the size and ends the loop. The <= matters: a break
        // at the very end leaves one more, empty piece, which the check for a length above 0
        // catches.
        while (start <= line.size()) {
            const std::size_t end = std::min(line.find('\n', start), line.size());
            EXPECT_LE(end - start, 45u);
            EXPECT_GT(end - start, 0u);
            start = end + 1;
        }
        for (char c : line) {
            if (c == '\n')
                continue;
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        marks.find(c) != std::string::npos)
                << "'" << c << "'";
            // A space needs no glyph in the font, so only visible characters are looked up.
            if (c != ' ') {
                // The cast keeps a char with its high bit set from becoming a negative value on
                // platforms where char is signed.
                EXPECT_NE(font->glyph(static_cast<unsigned char>(c)), nullptr) << "'" << c << "'";
            }
        }
        // The search comes first so that back() is never called on an empty line, which would be
        // undefined.
        if (line.find("WAVE 20") != std::string_view::npos && line.back() == '?')
            ++aboutWave20;
    }
    EXPECT_EQ(twoLines, 4);
    EXPECT_EQ(aboutWave20, 1);
    // The set drops duplicates, so equal sizes mean that no quip occurs twice, which would make it
    // more likely to be drawn than the others.
    EXPECT_EQ(distinct.size(), lines.size());
}

}  // namespace
