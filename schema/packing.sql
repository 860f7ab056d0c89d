-- Quarters, production orders and packed boxes. A quarter or a box is in the plant while its voucher number is
-- NULL or empty.

-- One row per quarter. Its label is "C" followed by ID.
CREATE TABLE X_KQ_TROPA_CUARTEODESP (
    ID               int IDENTITY(1, 1) PRIMARY KEY,
    IDTROPA          int,
    IDPLANILLA       int,
    SECUENCIA        int,
    IDARTICULO       nvarchar(25),
    KG               decimal(18, 4),
    FECHAELABORACION datetime,
    FechaAlta        datetime,
    TC               nvarchar(4),  -- EMP: IDCOMPROBANTE is a production order
    IDCOMPROBANTE    nvarchar(30),
    CONGELADO        bit DEFAULT 0,
    ALVACIO          bit DEFAULT 0,
    FechaEmpaque     datetime,
    Etiquetas        nvarchar(1000),  -- the cuts whose labels were printed
    Observaciones    nvarchar(250),
    comprador        nvarchar(15),
    vendedor         nvarchar(15),
    zona             nvarchar(30)
);
CREATE INDEX IX_CUARTEODESP_Comprobante ON X_KQ_TROPA_CUARTEODESP (IDCOMPROBANTE);
CREATE INDEX IX_CUARTEODESP_Alta ON X_KQ_TROPA_CUARTEODESP (FechaAlta);

-- Production orders. The packing station numbers them itself.
CREATE TABLE X_KQ_TROPA_EMPAQUE_CAB (
    IDPREPARACION      int NOT NULL PRIMARY KEY,
    FECHA_INICIO       datetime,
    FECHA_FINALIZACION datetime,       -- NULL while the order is open
    USUARIO            nvarchar(255),
    CONTROLADOPOR      nvarchar(50),   -- "EMPAQUE" until the labels are printed, then the cut's code
    OBSERVACIONES      nvarchar(255),  -- the workstation
    DEPOSITO           nvarchar(4)
);

-- One row per box. Its label is "E" followed by id.
CREATE TABLE X_KQ_TROPA_EMPAQUE (
    id               int IDENTITY(1, 1) PRIMARY KEY,
    idpreparacion    int,
    IDTROPA          int,
    IDPLANILLA       int,
    ORDEN            int,
    SECUENCIA        int,
    idArticulo       nvarchar(25),
    KG               decimal(18, 4),
    Bultos           int,  -- pieces in the box
    congelado        bit DEFAULT 0,
    alvacio          bit DEFAULT 0,
    ClaveRomaneo     nvarchar(30),
    FechaElaboracion datetime,
    FechaAlta        datetime,
    TC               nvarchar(4),
    IdComprobante    nvarchar(30),
    observaciones    nvarchar(250)
);
CREATE INDEX IX_EMPAQUE_Preparacion ON X_KQ_TROPA_EMPAQUE (idpreparacion);
CREATE INDEX IX_EMPAQUE_Alta ON X_KQ_TROPA_EMPAQUE (FechaAlta);

-- Labels read by a hand-held collector.
CREATE TABLE MV_TransmisionesCodigos (
    id        int IDENTITY(1, 1) PRIMARY KEY,
    Codigo    nvarchar(50),
    zona      nvarchar(30),  -- C: for the packing station
    procesado bit DEFAULT 0
);
