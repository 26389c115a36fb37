// Animates a float on materials that many objects share, each by its own clock wrapping at its own
// maximum, and optionally one global shader float that wraps above 1: one component drives them all
// instead of a copy per object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

class cSharedMaterialTimeProperty : public engine::Component {
public:
    class cMaterialSetup {
    public:
        std::string m_Name = "Material name";
        std::string m_PropertyName = "_MaterialTime";
        float m_TimeMax = 1;
        float m_CurrentTime = 0;
        float m_TimeMultiplier = 1;
        int m_PropertyNameID = 0;
        std::shared_ptr<engine::Material> m_SharedMaterial;
    };

    bool m_UseGlobalValue = false;
    std::string m_GlobalPropertyName = "_MaterialTime";
    int m_nGlobalMaterialTimeID = 0;
    float m_fGlobalCurrentTime = 0;
    std::vector<cMaterialSetup> m_SharedMaterials;
    int m_nMaterialsCount = 0;
    // The entry last updated; null before the first frame.
    const cMaterialSetup* m_SetupReference = nullptr;

    void Start() override;
    void Update() override;
};
