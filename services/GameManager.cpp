/*
 * Holds one node at a time together with lists of names and opacities. Setting the node or the
 * names first empties everything, so opacities have to be set after either of them.
 */
#include "services/GameManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace {
GameManager* s_instance = nullptr;
}  // namespace

GameManager* GameManager::getInstance() {
    if (!s_instance) s_instance = new GameManager();
    return s_instance;
}

void GameManager::destroy() {
    delete s_instance;
    s_instance = nullptr;
}

GameManager::~GameManager() { releaseReplace(); }

void GameManager::setReplaceNode(engine::Node* node, int tag) {
    releaseReplace();
    if (!node) return;
    m_replaceNode = node;
    node->setTag(tag);
}

void GameManager::setReplaceNodeNames(const std::vector<std::string>& names) {
    releaseReplace();
    m_names = names;
}

void GameManager::releaseReplace() {
    if (m_replaceNode) {
        // Logged before the pointer is cleared, so the count still includes the manager's own
        // reference.
        engine::logf(engine::kLogDebug, "XFUtils", "%s: !!!!!!!!!!!!!!!!!!!GameSaveData::releaseReplace count = %d",
                     "GameManager", m_replaceNode->referenceCount());
        m_replaceNode = nullptr;
    }
    m_names.clear();
    m_opacities.clear();
}
