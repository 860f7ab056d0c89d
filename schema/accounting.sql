-- Fiscal years, accounting entries and voucher types. The suite's accounting programs write them.

CREATE TABLE MV_EJERCICIOS (
    PERIODO       int NOT NULL PRIMARY KEY,
    DESCRIPCION   nvarchar(50),
    [Fecha DESDE] datetime,
    [Fecha Hasta] datetime,
    Cerrado       bit DEFAULT 0,
    Cancelacion   bit DEFAULT 0,
    Cierre        bit DEFAULT 0
);

-- One row per line of an entry.
CREATE TABLE MV_ASIENTOS (
    PERIODO          int,
    MES_OPERATIVO    int,
    [NUMERO ASIENTO] int,
    SECUENCIA        int,
    TIPO_REG         nvarchar(4),  -- the sub-journal
    FECHA            datetime,
    CUENTA           nvarchar(15),
    [DEBE-HABER]     nvarchar(1),
    Importe          money,
    Detalle          nvarchar(255),
    TC               nvarchar(4),
    SUCURSAL         nvarchar(30),
    NUMERO           nvarchar(30),
    LETRA            nvarchar(1),
    CABCUENTA        nvarchar(15),
    CabImporte       money,
    ESRESUMEN        bit DEFAULT 0,
    EsAjuste         bit DEFAULT 0,
    Ajuste_Hasta     datetime
);
CREATE INDEX IX_ASIENTOS_Asiento ON MV_ASIENTOS (MES_OPERATIVO, [NUMERO ASIENTO], PERIODO);
CREATE INDEX IX_ASIENTOS_Comprobante ON MV_ASIENTOS (NUMERO, SUCURSAL, TC);

-- One row per entry that sums up a sub-journal.
CREATE TABLE MV_CONTROL_AS_RES (
    ID          int,  -- the entry's number
    SUBDIARIO   nvarchar(4),
    PERIODO     int,
    Fecha_Desde datetime,
    Fecha_Hasta datetime,
    Anulado     bit DEFAULT 0
);

CREATE TABLE MA_SUBDIARIOSCOMPROBANTES (
    SUBDIARIO nvarchar(4),
    TC        nvarchar(4)
);

-- Voucher types, with the range and the last number of each letter.
CREATE TABLE TA_COMPROBANTES (
    CODIGO             nvarchar(4) NOT NULL PRIMARY KEY,
    Descripcion        nvarchar(50),
    Letras             nvarchar(30),
    ModificaNumeracion bit DEFAULT 0,
    A_ULTIMO_NRO       int,
    A_NRO_DESDE        int,
    A_NRO_HASTA        int,
    B_ULTIMO_NRO       int,
    B_NRO_DESDE        int,
    B_NRO_HASTA        int,
    C_ULTIMO_NRO       int,
    C_NRO_DESDE        int,
    C_NRO_HASTA        int,
    X_ULTIMO_NRO       int,
    X_NRO_DESDE        int,
    X_NRO_HASTA        int,
    E_ULTIMO_NRO       int,
    E_NRO_DESDE        int,
    E_NRO_HASTA        int,
    M_ULTIMO_NRO       int,
    M_NRO_DESDE        int,
    M_NRO_HASTA        int,
    R_ULTIMO_NRO       int,
    R_NRO_DESDE        int,
    R_NRO_HASTA        int
);

-- The books of each voucher type.
CREATE TABLE X_KS_CPTE (
    CODIGO        nvarchar(4) NOT NULL,
    TALONARIO     int NOT NULL,
    UNEGOCIO      nvarchar(4),
    A_SUC_DEFAULT nvarchar(30),
    A_ULTIMO_NRO  int,
    B_SUC_DEFAULT nvarchar(30),
    B_ULTIMO_NRO  int,
    C_SUC_DEFAULT nvarchar(30),
    C_ULTIMO_NRO  int,
    X_SUC_DEFAULT nvarchar(30),
    X_ULTIMO_NRO  int,
    E_SUC_DEFAULT nvarchar(30),
    E_ULTIMO_NRO  int,
    M_SUC_DEFAULT nvarchar(30),
    M_ULTIMO_NRO  int,
    R_SUC_DEFAULT nvarchar(30),
    R_ULTIMO_NRO  int,
    PRIMARY KEY (CODIGO, TALONARIO)
);

-- Each user's sub-journal listing: a debit line beside a credit line.
CREATE TABLE AUX_SUBDIARIOS (
    id               int IDENTITY(1, 1) PRIMARY KEY,
    Usuario          nvarchar(255),
    Periodo          int,
    Mes_Operativo    int,
    [numero asiento] int,
    fecha            datetime,
    TC               nvarchar(4),
    Sucursal         nvarchar(30),
    Numero           nvarchar(30),
    Letra            nvarchar(1),
    CabImporte       money,
    cuenta_D         nvarchar(15),
    descripcion_D    nvarchar(150),
    importe_D        money,
    cuenta_H         nvarchar(15),
    descripcion_H    nvarchar(150),
    importe_H        money,
    Concepto         nvarchar(255)
);

-- Fixed assets and their changes.
CREATE TABLE MA_BIENES (
    CODIGO int NOT NULL PRIMARY KEY
);

CREATE TABLE MA_BIENES_novedades (
    CODIGO int NOT NULL,
    ID     int NOT NULL,  -- counted within the asset
    PRIMARY KEY (CODIGO, ID)
);
GO

CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS
GO
CREATE VIEW VT_TA_Cpte AS SELECT CODIGO AS Codigo, Descripcion FROM TA_COMPROBANTES
GO

-- The current year, open.
INSERT INTO MV_EJERCICIOS (PERIODO, DESCRIPCION, [Fecha DESDE], [Fecha Hasta]) VALUES (
    YEAR(getDate()),
    'EJERCICIO ' + CONVERT(nvarchar, YEAR(getDate())),
    '01/01/' + CONVERT(nvarchar, YEAR(getDate())),
    '31/12/' + CONVERT(nvarchar, YEAR(getDate())));
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PERIODO', CONVERT(nvarchar, YEAR(getDate())));
