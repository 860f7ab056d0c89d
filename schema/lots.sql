-- Lots, slaughter sheets and what the slaughter floor weighs.

-- Lot numbers repeat from year to year, and a remnant repeats its source's number, DT-e and year: only ID is a key.
-- A text column narrower than 30 is saved padded to its width, so typed texts have at least that.
CREATE TABLE X_KQ_TROPA (
    ID                     int IDENTITY(1, 1) PRIMARY KEY,
    Dte                    nvarchar(30),
    IdTropa                int,
    Anio                   int,
    FechaDte               datetime,
    FechaVto               datetime,
    Comprador              nvarchar(15),
    CuitComprador          nvarchar(50),
    Vendedor               nvarchar(15),
    CuitVendedor           nvarchar(30),
    idProvinciaOrigen      nvarchar(4),
    Partido                nvarchar(100),
    transportista          nvarchar(15),
    patente                nvarchar(30),
    chofer                 nvarchar(150),
    nroguia                nvarchar(50),
    IdPlanillaMatanza      int,  -- NULL or 0 while the lot is on no sheet
    OrdenPlanilla          int,
    Aumento                datetime,  -- when the lot was added to an existing sheet
    corral                 nvarchar(30),
    Autorizacion           nvarchar(30),
    horaIngreso            nvarchar(30),
    Observaciones          nvarchar(250),
    DetalleIngreso         nvarchar(1000),  -- lines of "species,category,heads received,heads for slaughter"
    CodigoDestino          nvarchar(30),
    kgVivos                decimal(18, 4),
    valorTropa             decimal(18, 4),
    FechaHoraAlta          datetime,
    FechaHoraModificacion  datetime,
    TieneRemanente         bit DEFAULT 0,  -- heads were left over and wait to be entered as a remnant lot
    Remanente              int,
    idPlanillaDelRemanente int,  -- of a remnant lot, its source's sheet; otherwise 0
    fechahorafinromaneo    datetime,
    FECHAHORAFINMENUDENCIA datetime
);
CREATE INDEX IX_TROPA_Tropa ON X_KQ_TROPA (IdTropa, IdPlanillaMatanza);
CREATE INDEX IX_TROPA_Dte ON X_KQ_TROPA (Dte);
CREATE INDEX IX_TROPA_Planilla ON X_KQ_TROPA (IdPlanillaMatanza);
CREATE INDEX IX_TROPA_FechaDte ON X_KQ_TROPA (FechaDte);
CREATE INDEX IX_TROPA_Alta ON X_KQ_TROPA (FechaHoraAlta);
-- Every save looks for lots without a year and for waiting remnants.
CREATE INDEX IX_TROPA_Anio ON X_KQ_TROPA (Anio, IdTropa);
CREATE INDEX IX_TROPA_Remanente ON X_KQ_TROPA (TieneRemanente);

CREATE TABLE X_KQ_TROPA_PLANILLA (
    IDPLANILLAMATANZA int NOT NULL PRIMARY KEY,
    FECHAHORA         datetime,
    Usuario           nvarchar(255)
);

-- One row per carcass. Its halves' labels are "D" or "I" followed by id.
CREATE TABLE X_KQ_TROPA_ROMANEO (
    id         int IDENTITY(1, 1) PRIMARY KEY,
    idTropa    int,
    idPlanilla int,
    secuencia  int,
    Categoria  nvarchar(25),
    kgD        decimal(18, 4),
    kgI        decimal(18, 4),
    CONGELADO  bit DEFAULT 0
);
CREATE INDEX IX_ROMANEO_Tropa ON X_KQ_TROPA_ROMANEO (idTropa, idPlanilla);

-- One row per weighed offal piece. Its label is "M" followed by id.
CREATE TABLE X_KQ_TROPA_MENUDENCIAS (
    id               int IDENTITY(1, 1) PRIMARY KEY,
    IdArticulo       nvarchar(25),
    secuencia        int,
    kg               decimal(18, 4),
    FechaElaboracion datetime,
    observaciones    nvarchar(250)
);

-- Rows that a workstation writes for a report template to read.
CREATE TABLE X_KQ_TROPA_AUX (
    id              int IDENTITY(1, 1) PRIMARY KEY,
    Usuario         nvarchar(255),
    Tipo            nvarchar(50),
    IDTROPA         int,
    IDPLANILLA      int,
    usuarioPlanilla int,
    secuencia       int,
    Pagina          int,
    corral          nvarchar(30),
    IDARTICULO      nvarchar(25),
    clasif          nvarchar(50),
    clasif2         nvarchar(100),
    clasif3         nvarchar(50),
    clasif4         nvarchar(50),
    COL1            decimal(18, 4),
    COL2            decimal(18, 4),
    COL3            decimal(18, 4),
    COL4            decimal(18, 4),
    COL5            decimal(18, 4),
    COL6            decimal(18, 4),
    COL7            decimal(18, 4),
    COL8            decimal(18, 4),
    COL9            decimal(18, 4),
    COL10           decimal(18, 4),
    COL13           int,
    BULTOS          decimal(18, 4)
);
CREATE INDEX IX_TROPA_AUX_Usuario ON X_KQ_TROPA_AUX (Usuario);
GO

-- The lot list reads IdTropa as the 3rd column and IdPlanillaMatanza as the 17th.
CREATE VIEW VT_MV_TROPA AS
SELECT t.*, p.FECHAHORA AS FechaPlanilla, p.Usuario
FROM X_KQ_TROPA t
LEFT JOIN X_KQ_TROPA_PLANILLA p ON p.IDPLANILLAMATANZA = t.IdPlanillaMatanza
