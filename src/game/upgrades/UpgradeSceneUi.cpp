#include "game/upgrades/UpgradeSceneUi.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "AssetsSound.h"
#include "AssetsTextureAtlasATF.h"
#include "AssetsTextureFont.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/scenes/ScreenTaps.h"
#include "framework/utility/SceneNodeHelper.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/BattleServices.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/SaveNotice.h"
#include "game/scenes/SceneImages.h"
#include "game/upgrades/GUpgradeModel.h"
#include "game/upgrades/UpgradeDataFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/sound/SoundManager.h"
#include "platform/texture/TextureAtlas.h"

using platform::SceneNode;

namespace {

platform::TextureAtlas* upgradesAtlas() {
    return G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASUPGRADES);
}

ProfileData* profile() {
    return G::save() ? G::save()->profile() : nullptr;
}

std::string cellName(int row, int col) {
    return "upgrade_" + std::to_string(row) + "_" + std::to_string(col);
}

// The row and column of a cell from its name, "upgrade_R_C" (the second and third parts at "_").
bool parseCellName(const std::string& name, int& row, int& col) {
    const std::size_t first = name.find('_');
    const std::size_t second = first == std::string::npos ? std::string::npos : name.find('_', first + 1);
    if (second == std::string::npos)
        return false;
    const char* begin = name.data();
    const char* end = begin + name.size();
    const auto r = std::from_chars(begin + first + 1, begin + second, row);
    const auto c = std::from_chars(begin + second + 1, end, col);
    // For "upgrade_1_7" the underscores are at 7 and 9, which gives row 1 and column 7. Both
    // numbers must fill their part, so "upgrade_1_7x" fails; row and col may have been written
    // even then.
    return r.ec == std::errc() && c.ec == std::errc() && r.ptr == begin + second && c.ptr == end;
}

platform::Text* textOf(SceneNode* node) {
    return node ? node->getComponent<platform::Text>() : nullptr;
}

void playFx(const char* id) {
    G::sound()->playFx(id);
}

}  // namespace

UpgradeSceneUi::UpgradeSceneUi(SceneNode& parent) : _root(SceneNode::create("shop")) {
    _root->tappable = true;
    parent.addChild(_root);
}

UpgradeSceneUi::~UpgradeSceneUi() {
    // A shop that was never closed saves nothing; its nodes go, so no tap reaches it any more.
    if (_root)
        _root->dispose();
}

void UpgradeSceneUi::init() {
    if (AbstractSpace* actors = BattleServices::actorSpace())
        actors->setVisible(false);
    platform::SoundPlayer& tracks = G::sound()->group("tracks");
    if (!tracks.isPlaying(AssetsSound::MENUS))
        tracks.playLoop(AssetsSound::MENUS);

    ProfileData* player = profile();
    const int coins = player ? player->money() : 0;
    if (player)
        player->setMoney(coins);
    _money.setValue(coins);
    _openingMoney = coins;

    build();
    // Like every screen, the shop takes no tap in its first quarter of a second.
    ScreenTaps::holdOnOpening(*_root);
    // Save trouble, once, on the dark floor under the hazard stripe.
    SaveNotice::show(*_root, 240, 304);

    _datas.clear();
    for (int row = 0; row < ROWS; ++row) {
        _datas.push_back(UpgradeDataFactory::createRowData(row));
        std::vector<UpgradeData>& list = _datas.back();
        for (int col = 0; col < COLUMNS && col < static_cast<int>(list.size()); ++col) {
            const bool bought = player && row < static_cast<int>(player->unlocks.size()) &&
                                col < static_cast<int>(player->unlocks[row].size()) &&
                                player->unlocks[row][col];
            list[col].isUnlocked = bought;
        }
    }

    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            SceneNode* cell = SceneNodeHelper::findChild(_root.get(), cellName(row, col));
            cell->tappable = true;
            cell->tappableChildren = true;
            GUpgradeModel* model = cell->addComponent<GUpgradeModel>();
            model->data = &_datas[row][col];
            model->initialiseModel();
            model->state.setValue(GUpgradeModel::STATE_AVAILABLE);
            _models[row][col] = model;
        }
    }

    hook();
    invalidate();
    select(*_models[0][0]);
}

void UpgradeSceneUi::build() {
    platform::TextureAtlas* atlas = upgradesAtlas();
    SceneImages::addImage(*_root, atlas, "Container", 240, 160);

    auto groupNode = SceneNode::create("group");
    groupNode->setPosition(16, 18);
    SceneNode& group = *_root->addChild(groupNode);
    SceneImages::addImage(group, atlas, "Coin", 360, 30);
    SceneImages::addText(group, "coin", SceneImages::font(AssetsTextureFont::FONTUIBATTLE), "", 371, 22,
                         0.5f);
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            // The cell in row 1, column 2 sits at x = 78 + 66 = 144 and y = 68 + 48 = 116 within
            // the group.
            SceneNode* cell = addCell(group, cellName(row, col), static_cast<float>(78 + 33 * col),
                                      static_cast<float>(68 + 48 * row), 0.5f);
            cell->tappable = true;
            cell->tappableChildren = true;
        }
    }
    // The new name replaces the image's name, and hook() and invalidate() look the button up by
    // it. invalidate() also decides whether it can be tapped.
    SceneImages::addImage(group, atlas, "ButtonBuy", 383, 161)->name = "btn_buy";
    SceneImages::pulse(*group.lastChild());
    SceneImages::addImage(group, atlas, "ButtonReset", 80, 202)->name = "btn_reset";
    group.lastChild()->tappable = true;
    SceneImages::addImage(group, atlas, "ButtonFight", 220, 235)->name = "btn_fight";
    group.lastChild()->tappable = true;
}

// The child names are the ones GUpgradeModel::init() looks for. The images and the price stay
// empty until initialiseModel() and the state fill them in.
SceneNode* UpgradeSceneUi::addCell(SceneNode& parent, std::string_view name, float x, float y, float scale) {
    auto cellNode = SceneNode::create(name);
    cellNode->setPosition(x, y);
    cellNode->setScale(scale);
    SceneNode& cell = *parent.addChild(cellNode);
    auto icon = SceneNode::create("icon");
    icon->addComponent<platform::Image>();
    cell.addChild(icon);
    auto backing = SceneNode::create("backing");
    backing->addComponent<platform::Image>();
    backing->setPosition(0, 30);
    cell.addChild(backing);
    SceneImages::addText(cell, "price", {}, "", -20, 11, 0.4f);
    return &cell;
}

void UpgradeSceneUi::hook() {
    SceneNodeHelper::findChild(_root.get(), "btn_fight")->onTap().add([this](const platform::TapEvent&) {
        onFightTapped();
    });
    SceneNodeHelper::findChild(_root.get(), "btn_buy")->onTap().add([this](const platform::TapEvent&) {
        onBuy();
    });
    SceneNode* reset = SceneNodeHelper::findChild(_root.get(), "btn_reset");
    reset->tappable = true;
    reset->onTap().add([this](const platform::TapEvent&) { onReset(); });
    for (auto& row : _models) {
        for (GUpgradeModel* model : row) {
            // The model is captured by value, for the loop variable is gone when a tap comes.
            model->node()->onTap().add([this, model](const platform::TapEvent&) { select(*model); });
        }
    }
}

void UpgradeSceneUi::invalidate() {
    if (platform::Text* coins = textOf(SceneNodeHelper::findChild(_root.get(), "coin")))
        SceneImages::setNumber(*coins, _money.value());

    for (auto& row : _models) {
        bool offered = false;  // the row's first upgrade not yet bought has been reached
        for (GUpgradeModel* model : row) {
            const UpgradeData& upgrade = *model->data;
            int state = GUpgradeModel::STATE_NOT_AVAILABLE;
            // A row offers at most one upgrade, the first unbought one the coins cover; those to
            // its right stay grey however many coins there are. Prices do not fall along a row, so
            // when the first is too dear the others are as well.
            if (upgrade.isUnlocked) {
                state = GUpgradeModel::STATE_PURCHASED;
            } else if (!offered && _money.value() >= upgrade.price) {
                state = GUpgradeModel::STATE_AVAILABLE;
                offered = true;
            }
            // Overwrites STATE_SELECTED as well, which is why select() sets it after calling this
            // method.
            model->state.setValue(state);
        }
    }

    if (!_selected) {
        _selected = _models[0][0];
        _selectedIndex = Index{};
    }
    buildPreview();

    SceneNode* buy = SceneNodeHelper::findChild(_root.get(), "btn_buy");
    const bool buyable = canBuy();
    buy->visible = buyable;
    buy->tappable = buyable;
}

void UpgradeSceneUi::buildPreview() {
    if (SceneNode* old = _root->childByName("current"))
        old->dispose();
    SceneNode* preview = addCell(*_root, "current", 400, 100, 1);
    GUpgradeModel* model = preview->addComponent<GUpgradeModel>();
    model->data = _selected->data;
    model->initialiseModel();
    // The preview has a state of its own and is drawn at full opacity with its price, even for an
    // upgrade that is bought or too dear.
    model->state.setValue(GUpgradeModel::STATE_AVAILABLE);
    SceneImages::addText(*preview, "label",
                         SceneImages::font(AssetsTextureFont::FONTUIBATTLE, platform::HAlign::Centre,
                                           platform::VAlign::Middle),
                         _selected->data->description, -32, 50, 0.3f);
}

bool UpgradeSceneUi::canBuy() const {
    if (!_selected || !_selected->data)
        return false;
    const UpgradeData& upgrade = *_selected->data;
    const Index at = _selectedIndex;
    // The left neighbour must be bought, so purchases fill a row from the left without gaps, which
    // the cut by count in createBoughtData() relies on. Column 0 has no neighbour to wait for.
    const bool afterBought = at.col == 0 || _datas[at.row][at.col - 1].isUnlocked;
    return !upgrade.isUnlocked && _money.value() >= upgrade.price && afterBought;
}

// The order matters: invalidate() needs the new _selected and index for the preview and Buy, and
// it resets the cell states, so the frame comes after it. A name that does not give a place in the
// grid leaves the old index.
void UpgradeSceneUi::select(GUpgradeModel& cell) {
    _selected = &cell;
    Index at;
    if (parseCellName(cell.node()->name, at.row, at.col) && at.row >= 0 && at.row < ROWS && at.col >= 0 &&
        at.col < COLUMNS)
        _selectedIndex = at;
    invalidate();
    cell.state.setValue(GUpgradeModel::STATE_SELECTED);
    playFx(AssetsSound::IMPACTFLESH0);
}

void UpgradeSceneUi::onBuy() {
    // Buy is hidden whenever the selected upgrade cannot be bought; a tap that still arrives buys nothing.
    if (!canBuy())
        return;
    const Index at = _selectedIndex;
    UpgradeData& upgrade = *_selected->data;
    upgrade.isUnlocked = true;
    _money.setValue(std::max(0, _money.value() - upgrade.price));
    invalidate();
    select(*_selected);
    playFx(AssetsSound::MONEY);
    // Moves on to the next upgrade of the row; that select() also takes the frame off the bought
    // cell. After the last column the selection stays where it is.
    if (at.col < COLUMNS - 1)
        select(*_models[at.row][at.col + 1]);
}

void UpgradeSceneUi::onReset() {
    for (auto& row : _models) {
        for (GUpgradeModel* model : row) {
            // Pays back the full price of the bought cells, also of those bought on earlier
            // visits, since init() loaded them as unlocked.
            if (model->data->isUnlocked) {
                model->data->isUnlocked = false;
                _money.setValue(_money.value() + model->data->price);
            }
        }
    }
    invalidate();
    select(*_models[0][0]);
    playFx(AssetsSound::IMPACTFLESH1);
    // This second pass takes the frame off the first cell again: it ends in its plain state but
    // remains the selected one, so the preview and Buy still refer to it.
    invalidate();
}

void UpgradeSceneUi::onFightTapped() {
    if (_fought)
        return;
    // Nothing is saved here: the results reach the profile in dispose(). The tap counts even with
    // no handler set.
    _fought = true;
    // The owner may let the shop go from its handler: it runs from a copy of its own.
    std::function<void()> fight = onFight;
    if (fight)
        fight();
}

void UpgradeSceneUi::dispose() {
    if (_disposed)
        return;
    _disposed = true;
    ProfileData* player = profile();
    // _datas is empty when init() has not run, and there is then nothing to save.
    if (player && !_datas.empty()) {
        for (int row = 0; row < ROWS && row < static_cast<int>(player->unlocks.size()); ++row) {
            std::vector<bool>& flags = player->unlocks[row];
            for (int col = 0; col < COLUMNS && col < static_cast<int>(flags.size()); ++col)
                flags[col] = _datas[row][col].isUnlocked;
        }
        // The battle's message buffer runs on while the shop is open: a payment handled meanwhile went to
        // the profile and stays there.
        const int arrived = player->money() - _openingMoney;
        player->setMoney(_money.value() + arrived);
        G::save()->push();
    }
    if (_root) {
        // The nodes go before _datas is cleared, since their models point into it.
        _root->dispose();
        _root.reset();
    }
    _models = {};
    _selected = nullptr;
    _datas.clear();
    _money.setValue(0);
    if (AbstractSpace* actors = BattleServices::actorSpace())
        actors->setVisible(true);
}
