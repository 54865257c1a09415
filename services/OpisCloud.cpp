/*
 * Copies the save data's three message strings into the labels at each enable, so a string changed
 * while the dialog is open waits for the next enable.
 */
#include "services/OpisCloud.h"

#include "engine/core/Register.h"
#include "services/DataCR.h"

void OpisCloud::onEnable() {
    const DataCR* data = DataCR::instance.get();
    if (!data) return;
    if (OpisLabelL) OpisLabelL->setText(data->Mesage);
    if (OpisCloudL) OpisCloudL->setText(data->CloudMesage);
    if (OpisLocalL) OpisLocalL->setText(data->LocalMesage);
}

SKY_COMPONENT(OpisCloud) {
    t.field("OpisLabelL", &OpisCloud::OpisLabelL)
        .field("OpisCloudL", &OpisCloud::OpisCloudL)
        .field("OpisLocalL", &OpisCloud::OpisLocalL);
}
