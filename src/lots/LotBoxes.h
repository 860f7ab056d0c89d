#pragma once

// The bound boxes of the lot screen.

#include "platform/forms/BoundBoxes.h"

namespace lots {

/// The indexes of `txtfields`; a save checks the boxes in this order.
enum Box {
    Dte,
    DteDate,
    ExpiryDate,
    Buyer,
    Seller,
    Carrier,
    Plate,
    DriverName,
    Waybill,
    LotNumber,
    Species,
    Category,
    HeadsReceived,
    BuyerCuit,
    SellerCuit,
    Pen,
    Province,
    District,
    Authorisation,
    /// Hidden, and never saved.
    DistrictNumber,
    HeadsForSlaughter,
    ArrivalTime,
    Notes,
};

inline constexpr int kCodeBox = 1700;
inline constexpr int kShortBox = 1250;
inline constexpr int kCountBox = 800;
inline constexpr int kNotesLines = 3;

inline constexpr BoxSpec kBoxes[] = {
    {"Dte", "X_KQ_TROPA", 15, kCodeBox},
    {"FechaDte", "FECHA", 10, kCodeBox},
    {"FechaVto", "FECHA", 10, kShortBox},
    {"Comprador", "X_KS_COMPRADORES", 15, kCodeBox},
    {"Vendedor", "VT_PROVEEDORES", 15, kCodeBox},
    {"transportista", "VT_PROVEEDORES2", 15, kCodeBox},
    {"patente", "", 7, kCodeBox},
    {"chofer", "ESTADOS_CFG", 150},
    {"nroguia", "", 50},
    {"idTropa", "", 0, kCodeBox},
    {"ESP_ESPECIE", "X_KS_RUBROS", 4, kCountBox},
    {"ESP_CATEGORIA", "X_KR_ARTICULOS2", 4, kCountBox},
    {"ESP_CANTIDAD", "", 25, kCountBox},
    {"CuitComprador", "", 50, kCodeBox},
    {"CuitVendedor", "", 15, kCodeBox},
    {"corral", "", 10, kCodeBox},
    {"idProvinciaOrigen", "TA_ESTADOS", 4, kCodeBox},
    {"PartidoDesc", "x_ks_partidosPcias", 1000},
    {"Autorizacion", "", 15, kCodeBox},
    {"Partido", "", 50},
    {"ESP_CANTIDADFAENA", "", 25, kCountBox},
    {"horaIngreso", "", 10, kShortBox},
    {"Observaciones", "", 250, 0, kNotesLines},
};

/// What a label shows beside a code that has no name.
inline constexpr const char* kNoName = "...";
/// What the notes box shows while it is empty.
inline constexpr const char* kNotesHint = "Observaciones";

} // namespace lots
